#!/usr/bin/env bash
# Builds the game for the web: installs what is missing (emscripten, Chromium and npm from
# Debian, a deb-src line and the C libraries' Debian source packages), builds the libraries
# with emscripten into a cache outside the clone (keyed by their versions and flags, so a fresh
# clone rebuilds only the game), then the game, and leaves build/web/: a self-contained folder
# with index.html at its root for any static web server.
#
#   scripts/web.sh                 build build/web/
#   scripts/web.sh --serve [PORT]  build, then serve build/web/ on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh --libs          only make sure the libraries are built
#
# KESTRILO_WEB_CACHE overrides the cache folder (~/.cache/kestrilo/web); JOBS the build's -j (5).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
CACHE=${KESTRILO_WEB_CACHE:-$HOME/.cache/kestrilo/web}
JOBS=${JOBS:-5}
SERVE=0
PORT=8080
LIBS_ONLY=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      SERVE=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then PORT=$2; shift; fi
      ;;
    --libs) LIBS_ONLY=1 ;;
    *) echo "web: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

# Debian's emcc finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

# ---------------------------------------------------------------------------------------------
# What is installed

if [ "$(id -u)" -eq 0 ]; then SUDO=(); elif command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else SUDO=(); fi

need_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#SUDO[@]} -eq 0 ]; then
    echo "web: need root or sudo to $1" >&2
    exit 1
  fi
}

PACKAGES=(emscripten chromium meson ninja-build cmake pkg-config python3 python3-fonttools
  dpkg-dev fonts-dejavu-core nlohmann-json3-dev xz-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from another packaging of Node that bundles npm: the commands count.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  need_root "install ${missing[*]}"
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The libraries' Debian source packages, downloaded once into the cache.
SOURCES=(libsdl2 libsdl2-ttf freetype harfbuzz box2d sqlite3 pixman cairo)
SRC=$CACHE/src
mkdir -p "$SRC"

have_source() { compgen -G "$SRC/$1_*.orig.tar.*" >/dev/null; }

fetch_sources() {
  local want=()
  for s in "${SOURCES[@]}"; do have_source "$s" || want+=("$s"); done
  [ ${#want[@]} -eq 0 ] && return
  if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    need_root "add a deb-src line"
    # The same mirror and keyring as the system's own bookworm entry.
    echo "web: adding a deb-src line for bookworm main"
    "${SUDO[@]}" tee /etc/apt/sources.list.d/kestrilo-web-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${SUDO[@]}" apt-get update -qq
  fi
  for s in "${want[@]}"; do
    # Some mirrors lack a package's Debian diff; the upstream tarball is all the build needs.
    (cd "$SRC" && apt-get source --download-only -qq "$s") ||
      have_source "$s" || { echo "web: could not download the source of $s" >&2; exit 1; }
  done
}
fetch_sources

src_version() { # NAME -> the upstream version of its downloaded tarball
  local f
  f=$(compgen -G "$SRC/$1_*.orig.tar.*" | sort | tail -1)
  f=${f##*/}
  f=${f#"$1"_}
  echo "${f%.orig.tar.*}"
}

# ---------------------------------------------------------------------------------------------
# The libraries, built for wasm32 into $PREFIX

# One flag set for every library; a change of it, of a version or of a recipe below makes a
# new cache folder.
LIB_CFLAGS="-O2"

unpack() { # NAME -> unpacks into $WORK/NAME and prints that folder
  local d=$WORK/$1
  rm -rf "$d" && mkdir -p "$d"
  tar -xf "$(compgen -G "$SRC/$1_*.orig.tar.*" | sort | tail -1)" -C "$d" --strip-components=1
  echo "$d"
}

cross_file() { # PATH: writes meson's description of the emscripten toolchain there
  cat >"$1" <<EOF
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
strip = 'emstrip'
pkgconfig = 'pkg-config'
[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
[properties]
needs_exe_wrapper = true
pkg_config_libdir = '$PREFIX/lib/pkgconfig'
EOF
}

build_sdl2() {
  local d; d=$(unpack libsdl2)
  emcmake cmake -S "$d" -B "$d/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$LIB_CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake --build "$d/build" -j "$JOBS"
  cmake --install "$d/build"
}

build_freetype() {
  local d; d=$(unpack freetype)
  emcmake cmake -S "$d" -B "$d/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$LIB_CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  cmake --build "$d/build" -j "$JOBS"
  cmake --install "$d/build"
}

build_harfbuzz() {
  # SDL_ttf lays text out with HarfBuzz on the desktop (Debian builds it so), which places
  # glyphs with the fonts' own kerning: the web's text must sit on the same pixels.
  local d; d=$(unpack harfbuzz)
  cross_file "$d/cross.txt"
  local off=()
  for o in glib gobject cairo chafa icu graphite tests introspection docs benchmark; do
    off+=("-D$o=disabled")
  done
  CFLAGS="$LIB_CFLAGS" CXXFLAGS="$LIB_CFLAGS" meson setup "$d/build" "$d" --cross-file "$d/cross.txt" --prefix="$PREFIX" --libdir=lib \
    --default-library=static --buildtype=release -Dfreetype=enabled "${off[@]}"
  ninja -C "$d/build" -j "$JOBS"
  ninja -C "$d/build" install
}

build_sdl2_ttf() {
  local d; d=$(unpack libsdl2-ttf)
  emcmake cmake -S "$d" -B "$d/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$LIB_CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_INSTALL=ON
  cmake --build "$d/build" -j "$JOBS"
  cmake --install "$d/build"
}

build_box2d() {
  local d; d=$(unpack box2d)
  emcmake cmake -S "$d" -B "$d/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$LIB_CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake --build "$d/build" -j "$JOBS"
  cmake --install "$d/build"
}

build_sqlite3() {
  # Built into the one-file amalgamation as upstream does it; no threads in the browser.
  local d; d=$(unpack sqlite3)
  (cd "$d" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" \
    --disable-shared --enable-static --disable-threadsafe --disable-readline --disable-tcl \
    --disable-load-extension --disable-editline CFLAGS="$LIB_CFLAGS" &&
    emmake make -j "$JOBS" libsqlite3.la &&
    mkdir -p "$PREFIX/lib" "$PREFIX/include" &&
    cp .libs/libsqlite3.a "$PREFIX/lib/" && cp sqlite3.h sqlite3ext.h "$PREFIX/include/")
}

build_pixman() {
  local d; d=$(unpack pixman)
  cross_file "$d/cross.txt"
  local off=()
  for o in mmx sse2 ssse3 vmx arm-simd neon a64-neon iwmmxt mips-dspr2 gnu-inline-asm tests gtk libpng openmp; do
    off+=("-D$o=disabled")
  done
  # Without threads in the browser, pixman's thread-local caches would be reached through a
  # thread pointer that is never set up, writing over the bottom of memory: plain statics.
  CFLAGS="$LIB_CFLAGS -DPIXMAN_NO_TLS" meson setup "$d/build" "$d" --cross-file "$d/cross.txt" \
    --prefix="$PREFIX" --libdir=lib --default-library=static --buildtype=release "${off[@]}"
  ninja -C "$d/build" -j "$JOBS"
  ninja -C "$d/build" install
}

build_cairo() {
  # Only the image surface: the game rasterises its vector art into pictures and nothing else.
  # The patch gives the spline's point callbacks the signature they are called with, which
  # WebAssembly checks (a call through a mismatched pointer traps).
  local d; d=$(unpack cairo)
  patch -p1 -d "$d" <"$ROOT/scripts/web/cairo-spline-point-signatures.patch"
  local off=()
  for o in xlib xcb xlib-xrender png ft fc gobject script ps pdf svg interpreter trace \
    symbol-lookup full-testing valgrind; do
    off+=("--disable-$o")
  done
  (cd "$d" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" \
    --disable-shared --enable-static --enable-pthread=no "${off[@]}" \
    ax_cv_c_float_words_bigendian=no \
    pixman_CFLAGS="-I$PREFIX/include/pixman-1" pixman_LIBS="-L$PREFIX/lib -lpixman-1" \
    CFLAGS="$LIB_CFLAGS -DCAIRO_NO_MUTEX=1" &&
    emmake make -C src -j "$JOBS" libcairo.la &&
    emmake make -C src install-libLTLIBRARIES install-cairoincludeHEADERS install-nodist_cairoincludeHEADERS &&
    mkdir -p "$PREFIX/lib/pkgconfig" && cp src/cairo.pc "$PREFIX/lib/pkgconfig/" 2>/dev/null || true)
  [ -f "$PREFIX/lib/libcairo.a" ] || { echo "web: cairo did not build" >&2; exit 1; }
}

LIBS=(sdl2 freetype harfbuzz sdl2_ttf box2d sqlite3 pixman cairo)

# The cache key: emcc's version, each source's version, the flags and these recipes.
key_text() {
  emcc --version 2>/dev/null | head -1
  for s in "${SOURCES[@]}"; do echo "$s $(src_version "$s")"; done
  echo "$LIB_CFLAGS"
  for l in "${LIBS[@]}"; do declare -f "build_$l"; done
  declare -f unpack cross_file
  cat "$ROOT"/scripts/web/*.patch
}
KEY=$(key_text | sha256sum | cut -c1-16)
PREFIX=$CACHE/libs-$KEY

if [ ! -f "$PREFIX/.complete" ]; then
  echo "web: building the libraries into $PREFIX"
  rm -rf "$PREFIX"
  WORK=$(mktemp -d "$CACHE/work.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  for l in "${LIBS[@]}"; do
    start=$(date +%s)
    # In the background so that set -e still holds inside the recipe.
    ("build_$l") >"$WORK/$l.log" 2>&1 &
    if ! wait $!; then
      tail -15 "$WORK/$l.log" >&2
      echo "web: $l did not build (the whole log: $CACHE/failed-$l.log)" >&2
      cp "$WORK/$l.log" "$CACHE/failed-$l.log"
      exit 1
    fi
    echo "web:   $l in $(($(date +%s) - start)) s"
  done
  # nlohmann-json is headers only; the build reads the system's copy.
  touch "$PREFIX/.complete"
  rm -rf "$WORK"
  trap - EXIT
fi
[ "$LIBS_ONLY" -eq 1 ] && exit 0

# ---------------------------------------------------------------------------------------------
# The game, and the folder a static server serves

OBJ=$ROOT/build/web-obj
OUT=$ROOT/build/web
mkdir -p "$OBJ/include"
# nlohmann-json is headers only: the machine's copy, alone in a folder of its own, since the
# rest of /usr/include is not for wasm.
rm -rf "$OBJ/include/nlohmann" && cp -r /usr/include/nlohmann "$OBJ/include/"
# The two DejaVu faces cut down to the characters of scripts/web/font-characters.txt, with their
# hinting, kerning and ligatures and every name (the licence among them), so the same glyphs
# are drawn from a tenth of the bytes. Debian's own fontTools (the system Python's).
FONTS=$OBJ/fonts
mkdir -p "$FONTS"
unicodes=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$ROOT/scripts/web/font-characters.txt" | paste -sd,)
for face in DejaVuSans DejaVuSans-Bold; do
  src=/usr/share/fonts/truetype/dejavu/$face.ttf
  if [ ! -f "$FONTS/$face.ttf" ] || [ "$src" -nt "$FONTS/$face.ttf" ] ||
    [ "$ROOT/scripts/web/font-characters.txt" -nt "$FONTS/$face.ttf" ]; then
    /usr/bin/python3 -m fontTools.subset "$src" --unicodes="$unicodes" --layout-features='*' \
      --name-IDs='*' --name-languages='*' --name-legacy --glyph-names --notdef-outline \
      --output-file="$FONTS/$face.ttf.part" 2> >(grep -v 'FFTM NOT subset' >&2)
    # Every listed character must have come along (the face has them all).
    /usr/bin/python3 - "$FONTS/$face.ttf.part" "$unicodes" <<'PY'
import sys
from fontTools.ttLib import TTFont
have = TTFont(sys.argv[1]).getBestCmap()
want = set()
for item in sys.argv[2].split(','):
    first, _, last = item[2:].partition('-')
    want.update(range(int(first, 16), int(last or first, 16) + 1))
lost = sorted(cp for cp in want if cp not in have)
if lost:
    sys.exit('web: the cut-down font lacks ' + ' '.join('U+%04X' % cp for cp in lost))
PY
    mv "$FONTS/$face.ttf.part" "$FONTS/$face.ttf"
  fi
done
# Configured again when the libraries' folder changed (new versions or flags).
if [ ! -f "$OBJ/build.ninja" ] || ! grep -q "^KESTRILO_WEB_PREFIX:PATH=$PREFIX\$" "$OBJ/CMakeCache.txt" ||
  ! grep -q "^KESTRILO_WEB_FONTS:PATH=$FONTS\$" "$OBJ/CMakeCache.txt"; then
  emcmake cmake -S "$ROOT" -B "$OBJ" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKESTRILO_TESTS=OFF -DKESTRILO_BENCH=OFF -DKESTRILO_WEB_PREFIX="$PREFIX" \
    -DKESTRILO_WEB_SYSTEM_INCLUDE="$OBJ/include" -DKESTRILO_WEB_FONTS="$FONTS" >/dev/null
fi
cmake --build "$OBJ" --target kestrilo -j "$JOBS"

rm -rf "$OUT" && mkdir -p "$OUT"
cp "$OBJ/kestrilo.js" "$OBJ/kestrilo.wasm" "$OBJ/kestrilo.data" "$OUT/"
cp "$ROOT"/web/* "$OUT/"
# The installable, offline app: manifest, icons, and the worker stamped with this build's files.
"$ROOT/scripts/pwa.sh" "$OUT"
echo "web: built $OUT ($(du -sh "$OUT" | cut -f1))"

if [ "$SERVE" -eq 1 ]; then
  echo "web: serving $OUT on http://127.0.0.1:$PORT/"
  exec python3 "$ROOT/scripts/web_serve.py" "$OUT" "$PORT"
fi
