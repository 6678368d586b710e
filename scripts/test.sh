#!/usr/bin/env bash
# Set-up, build and run the whole test suite through CTest.
# PRESET may name another configure preset (debug, release, asan, ci).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-release}"
scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
ctest --preset "$PRESET"
