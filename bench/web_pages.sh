#!/usr/bin/env bash
# The web build beside the Phaser menu peer in headless Chromium (bench/web_pages.mjs says what
# is measured and how). Builds nothing: run scripts/web.sh first.
#   bench/web_pages.sh                 # RUNS=9; ONLY=repeat,phone,idle,static,memory
#   WEB_DIR=/path/to/a/web/build bench/web_pages.sh
# Needs: Debian's chromium, node, and npm for puppeteer-core and the peer's framework (both kept
# in ~/.cache/kestrilo/bench, outside the clone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The peers beside the clone (../shared/peers), or beside the folder of worktrees; PEERS says.
peers=${PEERS:-$root/../shared/peers}
[ -d "$peers" ] || peers=$root/../../shared/peers
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kestrilo/bench
web=${WEB_DIR:-$root/build/web}
[ -f "$web/index.html" ] || { echo "web_pages.sh: no web build in $web (scripts/web.sh)" >&2; exit 2; }
export BM_MODULES
BM_MODULES=$("$peers/tools/browser-setup.sh" "$cache/tools")
"$peers/phaser/prepare.sh" "$cache/phaser" >/dev/null
BROWSER_MEASURE=$peers/tools/browser_measure.mjs exec node "$root/bench/web_pages.mjs" "$web" "$cache/phaser" \
  --runs "${RUNS:-9}" --only "${ONLY:-repeat,phone,idle,static,memory}"
