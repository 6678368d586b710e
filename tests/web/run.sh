#!/usr/bin/env bash
# The browser tests: builds build/web/ (scripts/web.sh), makes sure puppeteer-core is in the
# cache outside the clone, draws the reference picture with the native game's headless runner,
# serves build/web/ on 127.0.0.1 and runs tests/web/*.test.mjs in Debian's Chromium.
#   KESTRILO=path   the native executable (default build/release/kestrilo)
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
CACHE=${KESTRILO_WEB_CACHE:-$HOME/.cache/kestrilo/web}
KESTRILO=${KESTRILO:-$ROOT/build/release/kestrilo}

scripts/web.sh
NODE_DIR=$CACHE/node
PUPPETEER_VERSION=24.43.1
if [ ! -f "$NODE_DIR/node_modules/puppeteer-core/package.json" ] ||
  ! grep -q "\"version\": \"$PUPPETEER_VERSION\"" "$NODE_DIR/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$NODE_DIR"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --silent "puppeteer-core@$PUPPETEER_VERSION")
fi

TMP=$(mktemp -d)
SERVER=""
cleanup() {
  if [ -n "$SERVER" ]; then kill "$SERVER" 2>/dev/null || true; fi
  rm -rf "$TMP"
}
trap cleanup EXIT

# The runner's first frame of a first launch, at its default seed and clock.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$KESTRILO" --headless --data-dir "$TMP/data" \
  --frames 1 --screenshot "$TMP/first-frame.png" >/dev/null

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/web_serve.py build/web "$PORT" >"$TMP/server.log" 2>&1 &
SERVER=$!
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$PORT/" >/dev/null 2>&1 && break
  sleep 0.1
done

KESTRILO_WEB_URL="http://127.0.0.1:$PORT/" KESTRILO_WEB_REFERENCE="$TMP/first-frame.png" \
  KESTRILO_WEB_NODE_MODULES="$NODE_DIR/node_modules" \
  node --test --test-concurrency=1 tests/web/
