#!/usr/bin/env bash
# usage: tools/memory/measure_rss.sh [--size WxH] [--cpu N] [CLEARWAY] [LEVELS...]
# Whether memory stays flat over levels: plays each count of levels (default 20 and 1000) by
# itself, headless without drawing (`--autoplay N --no-draw`), on a fresh data folder, and prints
# the process's peak RSS (VmHWM, read from /proc while it runs), the wall time and the levels per
# second. The window size is 540x960 unless --size says otherwise; --cpu pins the run to a core.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BIN="$ROOT/build/release/app/clearway"
SIZE=540x960
CPU=""
COUNTS=()
while [ $# -gt 0 ]; do
    case "$1" in
        --size) SIZE="$2"; shift 2 ;;
        --cpu) CPU="$2"; shift 2 ;;
        -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *[!0-9]*) BIN="$1"; shift ;;
        *) COUNTS+=("$1"); shift ;;
    esac
done
[ ${#COUNTS[@]} -gt 0 ] || COUNTS=(20 1000)
[[ "$SIZE" =~ ^[0-9]+x[0-9]+$ ]] || { echo "--size takes WxH, got '$SIZE'" >&2; exit 2; }
[ -x "$BIN" ] || { echo "no clearway at $BIN (build it: cmake --build build/release)" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
PIN=()
[ -n "$CPU" ] && PIN=(taskset -c "$CPU")
for n in "${COUNTS[@]}"; do
    data="$(mktemp -d)"
    start=$(date +%s.%N)
    "${PIN[@]}" "$BIN" --headless --no-draw --autoplay "$n" --width "${SIZE%x*}" --height "${SIZE#*x}" \
        --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt" &
    pid=$! peak=0
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [ -n "$kb" ] && peak=$kb
        sleep 0.1
    done
    wait "$pid"
    rc=$?
    end=$(date +%s.%N)
    played=$(grep -c '^{"level"' "$data/out.txt")
    awk -v n="$n" -v p="$played" -v kb="$peak" -v t0="$start" -v t1="$end" -v rc="$rc" -v size="$SIZE" 'BEGIN {
        s = t1 - t0
        printf "%s, %d levels (%d played, exit %d): peak RSS %.1f MB, %.1f s, %.1f levels/s\n", size, n, p, rc, kb / 1024, s, p / s
    }'
    rm -rf "$data"
done
