#!/usr/bin/env bash
# Checks the project's own sources: every file formatted as .clang-format says, and clang-tidy's
# checks of .clang-tidy clean. Needs a configured build for its compile commands (PRESET, default
# release). `scripts/lint.sh --fix-format` rewrites the files instead of failing on them.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-release}"
mapfile -t sources < <(git ls-files '*.h' '*.cpp')

if [ "${1:-}" = "--fix-format" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi

echo "lint: clang-format on ${#sources[@]} files"
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: files differ from .clang-format; run scripts/lint.sh --fix-format" >&2
  exit 1
fi

if [ ! -f "build/$PRESET/compile_commands.json" ]; then
  cmake --preset "$PRESET" >/dev/null
fi
echo "lint: clang-tidy"
# clang does not know some of g++'s warning options (-Wshadow=local); with -Werror in the
# compile commands that would stop every file, so clang is told to let unknown ones pass.
run-clang-tidy -quiet -p "build/$PRESET" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "$(pwd)/(src|tests|bench)/.*\.cpp" \
  >"build/$PRESET/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "build/$PRESET/clang-tidy.log" | grep -E "(warning|error):" | sort -u >&2
  echo "lint: clang-tidy found the above (full log: build/$PRESET/clang-tidy.log)" >&2
  exit 1
}
echo "lint: clean"
