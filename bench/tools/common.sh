# Shared by bench/startup.sh and bench/idle_cpu.sh: the programs to compare, a private virtual
# display and the swap-counting preload. Sourced, not run.

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
KESTRILO=${KESTRILO:-$REPO/build/release/kestrilo}
# The peers (the same menu written for two other engines) are looked for beside the repo;
# PEERS=DIR points elsewhere, PEERS=none leaves them out.
if [ -z "${PEERS:-}" ]; then
  PEERS=none
  for d in "$REPO/../shared/peers" "$REPO/../../shared/peers"; do
    if [ -d "$d" ]; then PEERS=$(cd "$d" && pwd); break; fi
  done
fi
WIDTH=${WIDTH:-720}
HEIGHT=${HEIGHT:-1280}
WORK=$(mktemp -d /tmp/kestrilo-bench.XXXXXX)
XVFB_PID=
trap 'stop_display; rm -rf "$WORK"' EXIT

need() {  # need COMMAND PACKAGE: stop with what to install when a tool is missing
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "bench: '$1' is missing; install it with: apt-get install $2" >&2
    exit 1
  fi
}

check_tools() {
  need cc build-essential
  need Xvfb xvfb
  if [ -n "${KESTRILO_BEFORE:-}" ] && [ ! -x "$KESTRILO_BEFORE" ]; then
    echo "bench: KESTRILO_BEFORE=$KESTRILO_BEFORE is not a program" >&2
    exit 1
  fi
  [ -x "$KESTRILO" ] || {
    echo "bench: $KESTRILO is not built; run: cmake --preset release && cmake --build --preset release" >&2
    exit 1
  }
  cc -O2 -o "$WORK/ff" "$REPO/bench/tools/ff.c"
  cc -O2 -shared -fPIC -o "$WORK/firstframe.so" "$REPO/bench/tools/firstframe.c" -ldl
  if ! ldconfig -p 2>/dev/null | grep -q 'libGLX_mesa\|libGL\.so'; then
    echo "bench: no OpenGL library; install it with: apt-get install libgl1-mesa-dri" >&2
    exit 1
  fi
}

# Which programs run: kestrilo (drawn as it chooses on this machine) and kestrilo-gpu (through
# SDL's GL renderer) always, kestrilo-before when KESTRILO_BEFORE names another build to compare
# with, and a peer when its engine is installed and its folder found.
programs() {
  echo kestrilo
  echo kestrilo-gpu
  if [ -n "${KESTRILO_BEFORE:-}" ]; then echo kestrilo-before; fi
  if [ "$PEERS" != none ] && [ -d "$PEERS/love" ]; then
    if command -v love >/dev/null 2>&1; then echo love; else echo "bench: love not installed (apt-get install love); left out" >&2; fi
  fi
  if [ "$PEERS" != none ] && [ -d "$PEERS/godot" ]; then
    if command -v godot3-runner >/dev/null 2>&1; then echo godot; else echo "bench: godot3-runner not installed (apt-get install godot3-runner); left out" >&2; fi
  fi
}

# The command line of each program, at WIDTH x HEIGHT and silent; FPS caps the frame rate
# (under Xvfb no program gets vsync, so the peers would otherwise draw as fast as they can; the
# game paces itself to the display's rate, 60 on Xvfb).
kestrilo_command() {  # kestrilo_command BINARY [ENV=VALUE...]
  local bin=$1 size=()
  shift
  if "$bin" --help 2>/dev/null | grep -q -- '--window'; then size=(--window "${WIDTH}x${HEIGHT}"); fi
  echo env SDL_AUDIODRIVER=dummy "$@" "$bin" --data-dir "$WORK/data" "${size[@]}"
}

command_of() {
  case "$1" in
    kestrilo) kestrilo_command "$KESTRILO" ;;
    kestrilo-gpu) kestrilo_command "$KESTRILO" KESTRILO_RENDERER=gpu ;;
    kestrilo-before) kestrilo_command "$KESTRILO_BEFORE" ;;
    love) echo env ALSOFT_DRIVERS=null PEER_W="$WIDTH" PEER_H="$HEIGHT" ${FPS:+PEER_FPS=$FPS} love "$PEERS/love" ;;
    godot) echo env ${FPS:+PEER_FPS=$FPS} godot3-runner --path "$PEERS/godot" --audio-driver Dummy --resolution "${WIDTH}x${HEIGHT}" ;;
  esac
}

# The swap that shows the menu: the Godot runtime presents its boot splash first.
menu_swap() {
  case "$1" in godot) echo 2 ;; *) echo 1 ;; esac
}

start_display() {  # a fresh virtual display, no window manager; sets DISPLAY and XVFB_PID
  exec 9>"$WORK/display"
  Xvfb -displayfd 9 -screen 0 1920x1440x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  exec 9>&-
  DISPLAY=:$(head -n1 "$WORK/display")
  export DISPLAY
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

median() {  # median of the numbers on standard input
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
