#!/usr/bin/env bash
# The balance simulator's speed: rounds played a wall second on 1, 2, 4, 8 and 15 worker
# processes, each figure printed with the machine's `uptime` just before it (other builds may
# share the cores). The full study (200 players x 90 days x 20 rounds a day, 360,000 rounds,
# target: at most 10 minutes) runs on the largest count; the smaller counts play a smaller
# study that keeps every worker busy: 15 x WORKERS players (the default mix has 15 profiles, so
# each count plays each profile equally) for SMALL_DAYS days (default 10) of 20 rounds.
#
#   bench/sim_speed.sh                     # the build in build/release
#   CORES="1 2 4" bench/sim_speed.sh       # only these counts (the full study: FULL=15)
#   KESTRILO_SIM=/path/to/kestrilo-sim bench/sim_speed.sh
#   KEEP=docs/balance bench/sim_speed.sh   # keeps the full study's folder there
set -euo pipefail
REPO=$(cd "$(dirname "$0")/.." && pwd)
SIM=${KESTRILO_SIM:-$REPO/build/release/kestrilo-sim}
CORES=${CORES:-"1 2 4 8 15"}
FULL=${FULL:-15}
SMALL_DAYS=${SMALL_DAYS:-10}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrilo-sim-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
[ -x "$SIM" ] || { echo "bench: $SIM is not built" >&2; exit 1; }

for w in $CORES; do
  if [ "$w" = "$FULL" ]; then
    players=200 days=90
  else
    players=$((15 * w)) days=$SMALL_DAYS
  fi
  load=$(uptime)
  start=$(date +%s.%N)
  out=$WORK/w$w
  [ "$w" = "$FULL" ] && [ -n "${KEEP:-}" ] && out=$KEEP
  line=$("$SIM" --players "$players" --days "$days" --rounds-per-day 20 --seed 1 \
    --workers "$w" --out "$out" 2>&1 | tail -1)
  end=$(date +%s.%N)
  rounds=$(awk -F, 'NR > 1 && $3 == '"$days"' { n += $(NF - 2) } END { print n }' "$out/players.csv")
  awk -v w="$w" -v p="$players" -v d="$days" -v r="$rounds" -v s="$start" -v e="$end" \
    -v load="$load" 'BEGIN {
      t = e - s
      printf "%2d workers: %d players x %d days, %d rounds in %.1f s: %.0f rounds a second\n", w, p, d, r, t, r / t
      printf "            uptime before: %s\n", load
    }'
  echo "            kestrilo-sim: ${line#kestrilo-sim: }"
done
