#!/usr/bin/env bash
# The scripted runner's speed without a window: a long play of rounds (bench/long_play.sh,
# PLAY_SECONDS of game time, default 10000) run RUNS times (default 3) on a fresh store each time,
# printing the median of the runner's own `--stats` figure (game seconds a wall second, from
# the first line after the scene is built to the last); then `--headless --frames 1` on an
# existing store, wall time from exec to exit, median of FRAMES_RUNS (default 21) runs after one
# that makes the store; and the peak resident memory (VmHWM, from /usr/bin/time) of both.
#
#   bench/headless_speed.sh                       # the build in build/release
#   KESTRILO=/path/to/kestrilo bench/headless_speed.sh
# Needs: bash, awk; /usr/bin/time (Debian's `time`) for the memory figures.
set -euo pipefail
REPO=$(cd "$(dirname "$0")/.." && pwd)
KESTRILO=${KESTRILO:-$REPO/build/release/kestrilo}
SECONDS_WANTED=${PLAY_SECONDS:-10000}
RUNS=${RUNS:-3}
FRAMES_RUNS=${FRAMES_RUNS:-21}
WORK=$(mktemp -d /tmp/kestrilo-headless.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
[ -x "$KESTRILO" ] || { echo "bench: $KESTRILO is not built" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
peak_kib() {  # peak_kib OUT COMMAND...: runs it, the VmHWM in KiB into OUT
  local out=$1; shift
  if [ -x /usr/bin/time ]; then /usr/bin/time -f %M -o "$out" "$@"; else "$@"; echo - >"$out"; fi
}

"$REPO/bench/long_play.sh" "$SECONDS_WANTED" >"$WORK/play.txt"
: >"$WORK/speeds"
for i in $(seq "$RUNS"); do
  rm -rf "$WORK/data"
  peak_kib "$WORK/play.kib" "$KESTRILO" --headless --script "$WORK/play.txt" --data-dir "$WORK/data" \
    --stats >/dev/null 2>"$WORK/stats"
  speed=$(sed -n 's/.* \([0-9.]*\) game s per wall s.*/\1/p' "$WORK/stats")
  echo "$speed" >>"$WORK/speeds"
  echo "run $i: $(grep '^frames' "$WORK/stats"), VmHWM $(cat "$WORK/play.kib") KiB"
done
echo "long play ($SECONDS_WANTED s of rounds): median $(median <"$WORK/speeds") game s per wall s over $RUNS runs"

rm -rf "$WORK/data"
"$KESTRILO" --headless --frames 1 --data-dir "$WORK/data" >/dev/null 2>&1
: >"$WORK/frames"
for i in $(seq "$FRAMES_RUNS"); do
  start=$(date +%s%N)
  "$KESTRILO" --headless --frames 1 --data-dir "$WORK/data" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000))" >>"$WORK/frames"
done
peak_kib "$WORK/frames.kib" "$KESTRILO" --headless --frames 1 --data-dir "$WORK/data" >/dev/null 2>&1
us=$(median <"$WORK/frames")
echo "--headless --frames 1 on an existing store: median $((us / 1000)).$(printf '%03d' $((us % 1000))) ms wall over $FRAMES_RUNS runs, VmHWM $(cat "$WORK/frames.kib") KiB"
