#!/usr/bin/env bash
# usage: tests/web/run.sh NATIVE_CLEARWAY OUTDIR
# The browser build against the desktop one: builds the site (scripts/web.sh --build-only), then
#   1. the number texts' table under node;
#   2. boards 1-300 dumped under node, byte for byte the native `levels dump`;
#   3. 20 levels autoplayed under node, per level the native headless autoplay's results
#      (lines, taps, hearts left, seconds; the timings differ by nature);
#   4. the page in Debian's Chromium (tests/web/page_test.mjs), then every catalogue screen in
#      the nine languages against the native screenshots (tests/web/screens_test.mjs), then what
#      a plain `chromium --headless=new --dump-dom` shows of &markers=1 and &layout=1.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
NATIVE="${1:?usage: run.sh NATIVE_CLEARWAY OUTDIR}"
OUT="${2:?usage: run.sh NATIVE_CLEARWAY OUTDIR}"
mkdir -p "$OUT"
"$ROOT/scripts/web.sh" --build-only

TOOL="$ROOT/build/web/cmake/platform_web/clearway_tool.js"
# node 20 runs emscripten 3.1.6's glue only without its own fetch; the glue finds its data
# beside it only from its own folder.
wasm() { (cd "$(dirname "$TOOL")" && node --no-experimental-fetch "$TOOL" "$@"); }

echo "-- number texts in the wasm build"
# A module that failed to load can still exit 0: the check's own verdict must be there.
wasm numbers | tee "$OUT/numbers-wasm.txt"
grep -qx "number texts: all as the desktop build" "$OUT/numbers-wasm.txt"

echo "-- boards 1-300: wasm against native"
wasm dump 1 300 >"$OUT/boards-wasm.txt"
"$NATIVE" levels dump --level 1-300 >"$OUT/boards-native.txt"
cmp "$OUT/boards-wasm.txt" "$OUT/boards-native.txt"
echo "$(wc -l <"$OUT/boards-wasm.txt") boards identical"

echo "-- 20 levels autoplayed: wasm against native"
results() { sed -E 's/, "build_ms": [0-9.]+, "worst_frame_ms": [0-9.]+//' "$1"; }
rm -rf "$OUT/native-data"
"$NATIVE" --headless --no-draw --autoplay 20 --language en --country us --data-dir "$OUT/native-data" \
    >"$OUT/autoplay-native.txt" 2>"$OUT/autoplay-native.log"
wasm autoplay 20 en us >"$OUT/autoplay-wasm.txt" 2>"$OUT/autoplay-wasm.log"
for side in native wasm; do
    [ "$(wc -l <"$OUT/autoplay-$side.txt")" -eq 20 ] || { echo "$side autoplay did not give 20 levels" >&2; exit 1; }
done
diff <(results "$OUT/autoplay-native.txt") <(results "$OUT/autoplay-wasm.txt")
echo "20 levels alike"

echo "-- the page in Chromium"
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$ROOT/build/web/site" >"$OUT/http.log" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/')" 2>/dev/null && break
    sleep 0.1
done
node "$ROOT/tests/web/page_test.mjs" "http://127.0.0.1:$PORT/" "$OUT"

echo "-- every catalogue screen in nine languages: the page against the native screenshots"
node "$ROOT/tests/web/screens_test.mjs" "http://127.0.0.1:$PORT/" "$NATIVE" "$OUT/screens"

echo "-- the page's markers and layout in a plain headless Chromium's DOM"
CHROMIUM=$(command -v chromium || command -v chromium-browser)
rm -rf "$OUT/dump-profile"
"$CHROMIUM" --headless=new --no-sandbox --disable-gpu --user-data-dir="$OUT/dump-profile" \
    --virtual-time-budget=10000 --dump-dom "http://127.0.0.1:$PORT/?level=3&markers=1&layout=1" \
    >"$OUT/dump.html" 2>"$OUT/dump.log"
for want in '^level_started$' '^board_ready$' '"event":"lines_grown","height":[0-9]*,"level":3,'; do
    grep -q "$want" "$OUT/dump.html" || { echo "the dumped page lacks $want (see $OUT/dump.html)" >&2; exit 1; }
done
echo "level 3's markers and board in the dumped DOM"
