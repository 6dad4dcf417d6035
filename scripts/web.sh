#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the site into build/web/site and serves
# it on 127.0.0.1 (the address is printed). --build-only builds and exits; --port N picks the port.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"

BUILD_ONLY=0 PORT=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) BUILD_ONLY=1 ;;
        --port)
            PORT="${2:?--port needs a number}"
            shift
            ;;
        *)
            echo "usage: scripts/web.sh [--build-only] [--port N]" >&2
            exit 2
            ;;
    esac
    shift
done

ensure_packages "${WEB_PACKAGES[@]}"
ensure_npm
# emcc runs its JavaScript optimizer with node, which finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs
export CCACHE_SLOPPINESS=time_macros

# The npm tools: the SQLite source compiled into the game and the page tests' browser driver
# (which must never download a browser of its own).
WEB="$ROOT/web"
if [ ! -f "$WEB/node_modules/.package-lock.json" ] || [ "$WEB/package-lock.json" -nt "$WEB/node_modules/.package-lock.json" ]; then
    (cd "$WEB" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund >&2)
fi
SQLITE="$WEB/node_modules/better-sqlite3/deps/sqlite3"
[ -f "$SQLITE/sqlite3.c" ] || { echo "web.sh: no SQLite source in $SQLITE" >&2; exit 1; }

OUT="$ROOT/build/web"

# The sounds beside the game's data (which carries the OGG files): an MP3 of each for browsers
# without Vorbis (cached by the OGG's content), and the OGGs' lengths, for the MP3s' loops.
web_audio() {
    local dest="$1" cache="$OUT/mp3" f name key
    mkdir -p "$dest" "$cache"
    echo "{" >"$dest/index.json.new"
    local first=1
    for f in "$ROOT"/assets/Audio/*.ogg; do
        name=$(basename "$f" .ogg)
        key=$(sha1sum "$f" | cut -c1-16)
        if [ ! -f "$cache/$key.mp3" ]; then
            oggdec -Q -o "$cache/$key.wav" "$f"
            lame --quiet --preset standard "$cache/$key.wav" "$cache/$key.mp3.new"
            rm -f "$cache/$key.wav"
            mv "$cache/$key.mp3.new" "$cache/$key.mp3"
        fi
        cp "$cache/$key.mp3" "$dest/$name.mp3"
        [ "$first" -eq 1 ] || echo "," >>"$dest/index.json.new"
        first=0
        printf '  "%s": %s' "$name" "$(ogginfo "$f" | sed -nE 's/^\s*Playback length: ([0-9]+)m:([0-9.]+)s$/\1 \2/p' |
            awk '{ printf "%.4f", $1 * 60 + $2 }')" >>"$dest/index.json.new"
    done
    echo "" >>"$dest/index.json.new"
    echo "}" >>"$dest/index.json.new"
    mv "$dest/index.json.new" "$dest/index.json"
}

emcmake cmake -S "$WEB" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEARWAY_SQLITE_DIR="$SQLITE" >/dev/null
cmake --build "$OUT/cmake" -j "$(jobs_count)" >&2

# The site: the page, one module with its glue and data, the pictures and legal pages it opens.
SITE="$OUT/site"
rm -rf "$SITE.new"
mkdir -p "$SITE.new/assets" "$SITE.new/fonts"
cp "$WEB/index.html" "$WEB/main.js" "$WEB/renderer.js" "$WEB/audio.js" "$WEB/favicon.svg" "$SITE.new/"
for module in clearway clearway_screens; do
    cp "$OUT/cmake/platform_web/$module.js" "$OUT/cmake/platform_web/$module.wasm" \
        "$OUT/cmake/platform_web/$module.data" "$SITE.new/"
done
cp -r "$ROOT/assets/Sprites" "$ROOT/assets/Legal" "$SITE.new/assets/"
web_audio "$SITE.new/assets/Audio"
# The faces the desktop draws with, cut down to the characters the game shows.
python3 "$WEB/fonts.py" "$ROOT" "$OUT/fonts"
cp "$OUT"/fonts/*.woff2 "$SITE.new/fonts/"
rm -rf "$SITE"
mv "$SITE.new" "$SITE"
echo "web.sh: site in $SITE ($(du -k "$SITE/clearway.wasm" | cut -f1) KB wasm, $(gzip -9c "$SITE/clearway.wasm" | wc -c) bytes gzipped)" >&2

[ "$BUILD_ONLY" -eq 1 ] && exit 0
echo "Clearway in a browser: http://127.0.0.1:$PORT/  (Ctrl+C stops it)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
