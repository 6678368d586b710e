#!/usr/bin/env bash
# Set-up, build and play: everything from a fresh Debian 12 machine in one command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kestrilo
exec build/release/kestrilo "$@"
