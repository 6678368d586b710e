#!/usr/bin/env bash
# Set-up, build and run the whole test suite through CTest, then the browser tests of the web
# build (tests/web/run.sh) once: not under the sanitizers, whose build is the same game again.
# PRESET may name another configure preset (debug, release, asan, ci); KESTRILO_SKIP_WEB=1
# leaves the browser tests out for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-release}"
scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
ctest --preset "$PRESET"
if [ "$PRESET" != asan ] && [ "${KESTRILO_SKIP_WEB:-0}" != 1 ]; then
  KESTRILO="build/$PRESET/kestrilo" tests/web/run.sh
fi
