#!/usr/bin/env bash
# CPU of the idle main menu, for the game and the peers side by side: each program runs alone
# on a fresh virtual display (Xvfb, no window manager, Mesa's software GL) in a 720x1280 window
# (WIDTH, HEIGHT) capped to FPS frames a second (default 60: Xvfb gives no vsync); after
# WARMUP seconds the process's CPU time (user + system, all threads, from /proc) is read over
# DURATION seconds. Also printed: the X server's CPU over the same time, the frames the program
# presented a second (counted by bench/tools/firstframe.so) and its peak memory (VmHWM).
#
# For the game, DIALOG=1 also measures the main menu's quit dialog (opened with Escape through
# xdotool), over the menu whose aim line still swings behind it.
#
#   bench/idle_cpu.sh                 # DURATION=20 WARMUP=3 FPS=60
#   KESTRILO_BEFORE=/path/to/an/older/kestrilo bench/idle_cpu.sh   # that build too
# Needs: xvfb, a C compiler, Mesa's GL (libgl1-mesa-dri), xdotool for DIALOG=1; the peers need
# love, godot3-runner.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
SECONDS_MEASURED=${DURATION:-20}
WARMUP=${WARMUP:-3}
FPS=${FPS:-60}
DIALOG=${DIALOG:-0}
check_tools
[ "$DIALOG" = 1 ] && need xdotool xdotool
TICK=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}
swaps() { od -An -t d8 "$WORK/counter" 2>/dev/null | tr -d ' ' || echo 0; }

measure() {  # measure NAME [keys to send first]
  local name=$1 prog=$2 key=${3:-}
  read -r -a cmd <<<"$(command_of "$prog")"
  start_display
  rm -f "$WORK/counter"
  FF_COUNTER="$WORK/counter" LD_PRELOAD="$WORK/firstframe.so" "${cmd[@]}" >/dev/null 2>&1 &
  local pid=$!
  sleep 1
  # The process that draws: env execs the program, so the id stays the same.
  if [ -n "$key" ]; then
    local win
    win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && xdotool key --window "$win" "$key"
  fi
  sleep "$WARMUP"
  local c0 x0 s0 c1 x1 s1
  c0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$XVFB_PID") s0=$(swaps)
  sleep "$SECONDS_MEASURED"
  c1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$XVFB_PID") s1=$(swaps)
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  stop_display
  awk -v n="$name" -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v t="$TICK" -v d="$SECONDS_MEASURED" -v m="$peak" \
    'BEGIN { printf "%-16s %9.1f %11.1f %8.1f %9.0f\n", n, 100 * c / t / d, 100 * x / t / d, s / d, m / 1024 }'
}

echo "idle menu, ${WIDTH}x${HEIGHT}, $FPS fps cap, ${SECONDS_MEASURED} s"
printf '%-16s %9s %11s %8s %9s\n' program cpu_% xserver_% fps peak_MiB
for p in $(programs); do
  rm -rf "$WORK/data"
  measure "$p" "$p"
done
rm -rf "$WORK/data"
if [ "$DIALOG" = 1 ]; then
  measure "kestrilo-dialog" kestrilo Escape
  if [ -n "${KESTRILO_BEFORE:-}" ]; then measure "before-dialog" kestrilo-before Escape; fi
fi
