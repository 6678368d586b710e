#!/usr/bin/env bash
# Process start to the first menu frame on screen, for the game and the peers side by side:
# each program starts RUNS times (after one run that warms the disk cache) on a fresh virtual
# display (Xvfb, no window manager, Mesa's software GL) and the median is printed.
#
# How the frame is detected: bench/tools/ff.c notes the monotonic time and execs the program
# with bench/tools/firstframe.so preloaded, which wraps glXSwapBuffers and, for a program that
# draws its own pixels (the game's CPU drawing), the X image puts outside a swap; when the
# present that shows the menu returns (the first; for Godot the second, its first is the boot
# splash) it notes the time since the start and ends the process, so no shutdown is timed. The
# game's first frame is the first of its menu's intro, which fades the menu in.
#
#   bench/startup.sh                  # RUNS=9, a 720x1280 window (WIDTH, HEIGHT)
#   KESTRILO_BEFORE=/path/to/an/older/kestrilo bench/startup.sh   # that build too
# Needs: xvfb, a C compiler, Mesa's GL (libgl1-mesa-dri); the peers need love, godot3-runner.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
RUNS=${RUNS:-9}
check_tools
start_display

printf '%-10s %10s   %s\n' program median_ms runs_ms
for p in $(programs); do
  read -r -a cmd <<<"$(command_of "$p")"
  rm -rf "$WORK/data"
  out="$WORK/$p.times"
  : >"$out"
  for i in $(seq 0 "$RUNS"); do
    FF_OUT="$out.raw" FF_AT=$(menu_swap "$p") FF_EXIT=1 LD_PRELOAD="$WORK/firstframe.so" \
      timeout 20 "$WORK/ff" "${cmd[@]}" >/dev/null 2>&1 || true
    # Run 0 warms the caches (and makes the game's saved store) and is not counted.
    if [ "$i" -gt 0 ] && [ -s "$out.raw" ]; then sed -n 's/.* ms=\([0-9.]*\).*/\1/p' "$out.raw" >>"$out"; fi
    rm -f "$out.raw"
  done
  printf '%-10s %10s   %s\n' "$p" "$(median <"$out")" "$(sort -g "$out" | tr '\n' ' ')"
done
