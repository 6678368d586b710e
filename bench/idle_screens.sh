#!/usr/bin/env bash
# What the game costs while it is held on each of its screens, side by side in one run: the
# release build in a 720x1280 window (WIDTH, HEIGHT) on a fresh virtual display each (Xvfb, no
# window manager), drawn as the game chooses on this machine (KESTRILO_RENDERER passes through).
# Each screen starts from a saved game written by a headless script of `set` lines (past the
# first launch's dialogs; PLANETS planets for the planets lists) and is reached from the menu
# by clicks and keys sent with xdotool. From WARMUP seconds after the start (default 10), over
# DURATION seconds (default 20), it reads the process's CPU time (user + system, all threads,
# /proc/<pid>/stat) and counts the frames it presented (bench/tools/firstframe.so). Ratios to
# the menu's CPU, and of the 1,000-planet list to the 10-planet one, close the table.
#
#   bench/idle_screens.sh                      # every screen
#   SCREENS="menu achievements" bench/idle_screens.sh
#   SHOTS=/tmp/shots bench/idle_screens.sh     # also an F12 screenshot of each screen held
#   KESTRILO_BEFORE=/path/to/an/older/kestrilo bench/idle_screens.sh   # that build beside it
#   SEED=7 bench/idle_screens.sh               # another seed of the game's random numbers
# Every run seeds the game (SEED, default 1), so both builds lay out the same course and the
# round that the game-over screen ends is the same from run to run (the tap that ends it is
# timed for seed 1).
# Needs: xvfb, xdotool, a C compiler.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
DURATION=${DURATION:-20}
WARMUP=${WARMUP:-10}
SHOTS=${SHOTS:-}
SEED=${SEED:-1}
ALL="menu achievements leaderboards planets-empty laboratory shop daily-rewards dialog game-over planets-10 planets-100 planets-1000"
SCREENS=${SCREENS:-$ALL}
check_tools
need xdotool xdotool
TICK=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}
swaps() { od -An -t d8 "$WORK/counter" 2>/dev/null | tr -d ' ' || echo 0; }

# The saved game a screen starts from: past the first launch, with N planets (0: none).
write_store() {  # write_store N
  local n=$1 script="$WORK/store.txt"
  {
    echo "set Tu int 1"
    echo "set PersonalizaceDialog int 1"
    echo "set tutorialek int 1"
    echo "set TutorialRank int 1"
    if [ "$n" -gt 0 ]; then
      echo "set PocetPlanet int $n"
      local now i name
      now=$(date +%s)
      for ((i = 1; i <= n; i++)); do
        name="U$((100 + i))F-$i"
        echo "set ${i}j text $name"
        echo "set $i int $((i % 7))"
        echo "set ${name}l int $((i % 4))"
        echo "set dobaVyroby$name text $(date -d "@$((now + (i * 4327) % 86400))" '+%m/%d/%Y %H:%M:%S')"
      done
    fi
    echo "wait 0.1"
  } >"$script"
  rm -rf "$WORK/data"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$KESTRILO" --headless --data-dir "$WORK/data" \
    --script "$script" >/dev/null 2>&1
}

click() {  # click X Y: a touch at reference point (X, Y) of the window
  xdotool mousemove --window "$WIN" "$1" "$2" click 1
  sleep 0.3
}

# Reaches the screen from the menu (reference coordinates of the 720x1280 view).
reach() {
  case "$1" in
    menu) ;;
    achievements) click 92 1170 ;;
    leaderboards) click 628 1170 ;;
    planets-*) click 70 580 ;;
    laboratory) click 70 750 ;;
    shop) click 650 580 ;;
    daily-rewards) click 650 750 ;;
    dialog)
      xdotool mousemove --window "$WIN" 360 640
      xdotool key Escape
      ;;
    game-over)
      # A round started and ended by one launch into the course's first obstacle: with the
      # seed's course, a tap 1.5-1.9 s after PLAY crashes the rocket at a score of 0 (no
      # continue is offered), found with the headless runner; 1.7 s leaves room for the
      # timing of the clicks either way.
      click 360 1010
      sleep 1.4
      xdotool mousemove --window "$WIN" 360 640 click 1
      ;;
  esac
}

planets_of() {
  case "$1" in planets-[0-9]*) echo "${1#planets-}" ;; *) echo 0 ;; esac
}

measure() {  # measure BINARY SCREEN: prints "SCREEN cpu% presents/s"
  local bin=$1 screen=$2
  write_store "$(planets_of "$screen")"
  start_display
  rm -f "$WORK/counter"
  local t0
  t0=$(date +%s.%N)
  FF_COUNTER="$WORK/counter" LD_PRELOAD="$WORK/firstframe.so" SDL_AUDIODRIVER=dummy \
    "$bin" --data-dir "$WORK/data" --seed "$SEED" --window "${WIDTH}x${HEIGHT}" >/dev/null 2>&1 &
  local pid=$!
  # This runs in a subshell of its own: a failure must not leave the game or its display up.
  trap 'kill "$pid" 2>/dev/null || true; stop_display' EXIT
  WIN=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
  sleep 2  # the menu slides in
  reach "$screen"
  local rest
  rest=$(awk -v a="$t0" -v b="$(date +%s.%N)" -v w="$WARMUP" 'BEGIN { r = w - (b - a); print (r > 0 ? r : 0) }')
  sleep "$rest"
  local c0 s0 c1 s1
  c0=$(cpu_ticks "$pid") s0=$(swaps)
  sleep "$DURATION"
  c1=$(cpu_ticks "$pid") s1=$(swaps)
  if [ -n "$SHOTS" ]; then
    xdotool mousemove --window "$WIN" 1 1
    xdotool key F12
    sleep 1
    mkdir -p "$SHOTS"
    local shot
    shot=$(ls -t "$WORK/data/screenshots/"*.png 2>/dev/null | head -n1 || true)
    [ -n "$shot" ] && cp "$shot" "$SHOTS/$screen${3:-}.png"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  stop_display
  trap - EXIT
  awk -v n="$screen" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$TICK" -v d="$DURATION" \
    'BEGIN { printf "%-16s %7.1f %11.1f", n, 100 * c / t / d, s / d }'
}

echo "kestrilo held on each screen: ${WIDTH}x${HEIGHT} window, Xvfb without a window manager, ${DURATION} s after ${WARMUP} s, seed ${SEED}"
if [ -n "${KESTRILO_BEFORE:-}" ]; then
  printf '%-16s %7s %11s %11s %13s\n' screen cpu_% presents/s before_cpu_% before_pres/s
else
  printf '%-16s %7s %11s\n' screen cpu_% presents/s
fi
: >"$WORK/table"
for s in $SCREENS; do
  line=$(measure "$KESTRILO" "$s")
  if [ -n "${KESTRILO_BEFORE:-}" ]; then
    before=$(measure "$KESTRILO_BEFORE" "$s" -before | awk '{ printf "%11s %13s", $2, $3 }')
    line="$line $before"
  fi
  echo "$line" | tee -a "$WORK/table"
done
# Ratios: column 2 is this build's CPU, column 4 the older build's.
ratios() {  # ratios COLUMN TITLE
  awk -v k="$1" -v title="$2" '
    { cpu[$1] = $k; order[NR] = $1 }
    END {
      if (("menu" in cpu) && cpu["menu"] > 0) {
        printf "\n%s: CPU as a share of the menu%ss\n", title, "\047"
        for (i = 1; i <= NR; i++)
          if (order[i] != "menu") printf "  %-16s %5.2fx\n", order[i], cpu[order[i]] / cpu["menu"]
      }
      if (("planets-10" in cpu) && ("planets-1000" in cpu) && cpu["planets-10"] > 0)
        printf "  planets list, 1,000 planets over 10: %.2fx\n", cpu["planets-1000"] / cpu["planets-10"]
    }' "$WORK/table"
}
ratios 2 "this build"
if [ -n "${KESTRILO_BEFORE:-}" ]; then ratios 4 "before"; fi
