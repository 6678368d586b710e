#!/usr/bin/env bash
# The scripted runner's speed without a window, each on a fresh store:
# - a long play of rounds (bench/long_play.sh, PLAY_SECONDS of game time, default 10000) run
#   RUNS times (default 3): the median of the runner's own `--stats` figure (game seconds a wall
#   second, from the first line after the scene is built to the last) and of its longest frame
#   (store commit included);
# - a round waiting for a tap (10 minutes of game time after the first launch's dialogs and
#   UI.StartGame), RUNS times: the median game seconds a wall second;
# - `--headless --frames 60000` (1,000 s of the menu), RUNS times: the median wall time;
# - `--headless --frames 1` on an existing store: wall time from exec to exit, median of
#   FRAMES_RUNS (default 21) runs after one that makes the store;
# and the peak resident memory (VmHWM, from /usr/bin/time) of each kind of run. The store is
# in a folder of TMPDIR (default /tmp): on a disk that other programs keep busy, the sync of the
# checkpoint at each round's end can cost more than the play; TMPDIR=/dev/shm leaves it out.
#
#   bench/headless_speed.sh                       # the build in build/release
#   TMPDIR=/dev/shm bench/headless_speed.sh       # the store in memory
#   KESTRILO=/path/to/kestrilo bench/headless_speed.sh
# Needs: bash, awk; /usr/bin/time (Debian's `time`) for the memory figures.
set -euo pipefail
REPO=$(cd "$(dirname "$0")/.." && pwd)
KESTRILO=${KESTRILO:-$REPO/build/release/kestrilo}
SECONDS_WANTED=${PLAY_SECONDS:-10000}
RUNS=${RUNS:-3}
FRAMES_RUNS=${FRAMES_RUNS:-21}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrilo-headless.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
[ -x "$KESTRILO" ] || { echo "bench: $KESTRILO is not built" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
peak_kib() {  # peak_kib OUT COMMAND...: runs it, the VmHWM in KiB into OUT
  local out=$1; shift
  if [ -x /usr/bin/time ]; then /usr/bin/time -f %M -o "$out" "$@"; else "$@"; echo - >"$out"; fi
}

stats_runs() {  # stats_runs NAME SCRIPT: RUNS runs with --stats, the medians
  local name=$1 script=$2
  : >"$WORK/speeds"
  : >"$WORK/longest"
  for i in $(seq "$RUNS"); do
    rm -rf "$WORK/data"
    peak_kib "$WORK/play.kib" "$KESTRILO" --headless --script "$script" --data-dir "$WORK/data" \
      --stats >/dev/null 2>"$WORK/stats"
    sed -n 's/.* \([0-9.]*\) game s per wall s.*/\1/p' "$WORK/stats" >>"$WORK/speeds"
    sed -n 's/.*longest frame \([0-9]*\) us.*/\1/p' "$WORK/stats" >>"$WORK/longest"
    echo "  $name, run $i: $(grep '^frames' "$WORK/stats"), VmHWM $(cat "$WORK/play.kib") KiB"
  done
  echo "$name: median $(median <"$WORK/speeds") game s per wall s, longest frame $(median <"$WORK/longest") us, over $RUNS runs"
}

"$REPO/bench/long_play.sh" "$SECONDS_WANTED" >"$WORK/play.txt"
stats_runs "long play ($SECONDS_WANTED s of rounds)" "$WORK/play.txt"
head -n 6 "$WORK/play.txt" >"$WORK/waiting.txt"
printf 'press UI.StartGame\nwait 600\n' >>"$WORK/waiting.txt"
stats_runs "a round waiting for a tap (600 s)" "$WORK/waiting.txt"

: >"$WORK/menu"
for i in $(seq "$RUNS"); do
  rm -rf "$WORK/data"
  start=$(date +%s%N)
  peak_kib "$WORK/menu.kib" "$KESTRILO" --headless --frames 60000 --data-dir "$WORK/data" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000))" >>"$WORK/menu"
done
echo "--headless --frames 60000: median $(median <"$WORK/menu") ms wall over $RUNS runs, VmHWM $(cat "$WORK/menu.kib") KiB"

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

