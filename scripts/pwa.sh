#!/usr/bin/env bash
# Makes a web build folder an installable, offline app: the manifest, the page's script and
# style for a touch screen, the icons drawn by the native build from the game's own art, and
# the service worker stamped with the build's id and file list. scripts/web.sh runs it last;
# on its own:
#   scripts/pwa.sh [DIR]          (DIR: build/web; KESTRILO: the native executable that draws
#                                  the icons, default build/release/kestrilo, built when missing)
#   scripts/pwa.sh --stamp [DIR]  only stamps the worker again (after a file of DIR changed)
# The build's id is a hash of every file in DIR but sw.js, so any change to any file makes a
# new service worker, which the browser installs beside the old one and takes up at the next
# start.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stamp_only=0
if [ "${1:-}" = --stamp ]; then stamp_only=1; shift; fi
dir=${1:-$root/build/web}
[ -d "$dir" ] || { echo "pwa.sh: no folder $dir" >&2; exit 2; }
dir=$(cd "$dir" && pwd)
exe=${KESTRILO:-$root/build/release/kestrilo}

if [ "$stamp_only" = 0 ]; then
  if [ ! -x "$exe" ]; then
    echo "pwa.sh: building the native executable for the icons" >&2
    (cd "$root" && cmake --preset release >/dev/null &&
      cmake --build --preset release -j "${JOBS:-5}" --target kestrilo >/dev/null)
  fi
  cp "$root/web/manifest.webmanifest" "$root/web/pwa.js" "$root/web/pwa.css" "$root/web/loader.js" "$dir/"
  rm -rf "$dir/icons"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --icons "$dir/icons" >/dev/null
fi

cd "$dir"
# The game's three big files packed (web/loader.js unpacks them): the plain ones stay for a
# browser that cannot unpack, and only it fetches them.
packed=()
for f in kestrilo.wasm kestrilo.data kestrilo.js; do
  [ -f "$f" ] || continue
  gzip -9 -n -c "$f" >"$f.z"
  packed+=("$f")
done

# Every file but the worker itself and the plain twins of packed ones, sorted, with its
# SHA-256: the worker checks each download against it, and the hash of this list is the
# build's id.
rm -f sw.js
list=$(find . -type f ! -name '*.gz' -printf '%P\n' | LC_ALL=C sort)
for f in "${packed[@]}"; do list=$(printf '%s\n' "$list" | grep -vx -- "$f"); done
sums=$(while IFS= read -r f; do printf '%s  %s\n' "$(sha256sum -- "$f" | cut -d' ' -f1)" "$f"; done <<<"$list")
build=$(printf '%s\n' "$sums" | sha256sum | cut -c1-16)
printf '%s\n' "$sums" | BUILD="$build" node -e '
  // Stamps the worker: its build id and [path, sha256] for every file.
  const fs = require("fs");
  const files = fs.readFileSync(0, "utf8").trim().split("\n").map(l => { const [h, ...p] = l.split("  "); return [p.join("  "), h]; });
  const text = fs.readFileSync(process.argv[1], "utf8")
    .replace("@BUILD@", process.env.BUILD)
    .replace("/*@FILES@*/ []", "[\n" + files.map(f => "  " + JSON.stringify(f)).join(",\n") + "\n]");
  fs.writeFileSync("sw.js", text);' "$root/web/sw.js"
grep -q "const BUILD = '$build'" sw.js || { echo "pwa.sh: could not stamp sw.js" >&2; exit 1; }
echo "pwa.sh: build $build, $(printf '%s\n' "$list" | wc -l) files in $dir"
