#!/usr/bin/env bash
# usage: tools/web/budgets.sh [NATIVE_BENCH]
# The page's budgets, measured (not a test): builds the site (scripts/web.sh --build-only), serves
# it on 127.0.0.1 and prints each figure against its budget:
#   the wasm gzipped <= 1.2 MB; all that loads before the first frame gzipped <= 3 MB;
#   the first frame <= 1.5 s after navigation (median of 3 fresh profiles);
#   frame p95 <= 8 ms at 1080 x 1920, largest board, every line growing (with the canvas's drawing);
#   a 34 x 34 board built in wasm (node, the browser's engine) within 2x the native build
#   (NATIVE_BENCH: clearway_bench of a Release build, default build/release/bench/clearway_bench;
#   without it that line is skipped).
# Exits 1 when a figure is over its budget. The JSON of every figure is kept in build/web/budgets.json.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BENCH="${1:-$ROOT/build/release/bench/clearway_bench}"
"$ROOT/scripts/web.sh" --build-only

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$ROOT/build/web/site" >/dev/null 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/')" 2>/dev/null && break
    sleep 0.1
done
JSON="$ROOT/build/web/budgets.json"
node "$ROOT/tools/web/budgets.mjs" "http://127.0.0.1:$PORT/" 3 >"$JSON"

TOOL="$ROOT/build/web/cmake/platform_web/clearway_tool.js"
WASM_BOARD=$(cd "$(dirname "$TOOL")" && node --no-experimental-fetch "$TOOL" boards 100 | sed -nE 's/.*median ([0-9.]+) ms.*/\1/p')
NATIVE_BOARD=""
if [ -x "$BENCH" ]; then
    NATIVE_BOARD=$("$BENCH" --benchmark_filter='^BM_Board34x34Seeds0To99/' --benchmark_format=json 2>/dev/null |
        python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["fast_median_ms"])')
fi

python3 - "$JSON" "$WASM_BOARD" "$NATIVE_BOARD" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))
wasm_board, native_board = float(sys.argv[2]), sys.argv[3]
rows = [
    ("wasm gzipped", r["wasmGzipped"] / 1e6, 1.2, "MB"),
    ("before the first frame, gzipped", r["beforeFirstFrameGzipped"] / 1e6, 3.0, "MB"),
    ("first frame after navigation (median of %d)" % len(r["firstFrameMs"]),
     statistics.median(r["firstFrameMs"]) / 1000, 1.5, "s"),
    ("frame p95 at %s, lines growing, drawn" % r["frames"]["drawn"]["canvas"], r["frames"]["drawn"]["p95"], 8.0, "ms"),
]
over = 0
for name, value, budget, unit in rows:
    ok = value <= budget
    over += not ok
    print(f"{'ok  ' if ok else 'OVER'} {name}: {value:.3f} {unit} (budget {budget} {unit})")
if native_board:
    ratio = wasm_board / float(native_board)
    ok = ratio <= 2
    over += not ok
    print(f"{'ok  ' if ok else 'OVER'} 34x34 board build: wasm {wasm_board:.3f} ms, native {float(native_board):.3f} ms "
          f"median, {ratio:.2f}x (budget 2x)")
else:
    print(f"skip 34x34 board build: wasm {wasm_board:.3f} ms median; no native clearway_bench to compare")
print("first frames (ms):", r["firstFrameMs"], "| frames issued only: p95", r["frames"]["issued"]["p95"], "ms")
sys.exit(1 if over else 0)
PY
