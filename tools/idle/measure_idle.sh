#!/usr/bin/env bash
# usage: tools/idle/measure_idle.sh [--screen board|home] [--level N] [--seconds N] [--keep DIR] [CLEARWAY]
# How much of a core an untouched game costs in a window. Starts clearway under Xvfb in the
# default 540x960 window with a fresh data folder, waits on its --marker file until the screen
# is up (board: `--level N`, 2 by default, until lines_grown; home: no level, until the home screen opens),
# lets it settle a second, then reads utime+stime from /proc/PID/stat over N seconds (40 by
# default: two cycles of the withdrawal marquee) and prints the share of one core and the
# frames drawn in that time. The level-2 spin guide counts as answered (a saved preset), so the
# board is measured as a player sees it after the guide.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SCREEN=board
SECONDS_TO_SAMPLE=40
KEEP=""
LEVEL=2
BIN="$ROOT/build/release/app/clearway"
while [ $# -gt 0 ]; do
    case "$1" in
        --screen) SCREEN="$2"; shift 2 ;;
        --seconds) SECONDS_TO_SAMPLE="$2"; shift 2 ;;
        --keep) KEEP="$2"; shift 2 ;;
        --level) LEVEL="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) BIN="$1"; shift ;;
    esac
done
case "$SCREEN" in board|home) ;; *) echo "unknown screen '$SCREEN' (board or home)" >&2; exit 2 ;; esac
[ -x "$BIN" ] || { echo "no clearway at $BIN (build it: cmake --build build/release)" >&2; exit 2; }
for tool in xvfb-run sqlite3 awk; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install xvfb sqlite3)" >&2; exit 2; }
done

WORK="${KEEP:-$(mktemp -d)}"
mkdir -p "$WORK"
[ -n "$KEEP" ] || trap 'rm -rf "$WORK"' EXIT
rm -rf "$WORK/data"
mkdir -p "$WORK/data"
if [ "$SCREEN" = board ]; then
    # The store's own layout: kind 0 holds integers (and switches).
    sqlite3 "$WORK/data/prefs.sqlite3" \
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;
         INSERT INTO prefs VALUES('GuideSpinShown', 0, 1);"
fi
export BIN WORK SCREEN SECONDS_TO_SAMPLE LEVEL

run() {
    xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    marker="$WORK/marker.txt"
    : >"$marker"
    args=(--data-dir "$WORK/data" --marker "$marker")
    if [ "$SCREEN" = board ]; then args+=(--level "$LEVEL"); ready="^lines_grown"; else ready="^screen_open MainNode"; fi
    "$BIN" "${args[@]}" >"$WORK/clearway.log" 2>&1 &
    pid=$!
    for i in $(seq 1 600); do
        grep -q "$ready" "$marker" && break
        kill -0 $pid 2>/dev/null || { echo "clearway ended early:"; tail -n 20 "$WORK/clearway.log"; exit 1; }
        sleep 0.05
    done
    grep -q "$ready" "$marker" || { echo "never saw $ready"; tail -n 20 "$marker" "$WORK/clearway.log"; kill $pid; exit 1; }
    sleep 1
    ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
    frames() { grep -c "^frame" "$marker"; }
    t0=$(ticks); f0=$(frames); s0=$(date +%s.%N)
    sleep "$SECONDS_TO_SAMPLE"
    t1=$(ticks); f1=$(frames); s1=$(date +%s.%N)
    kill -0 $pid 2>/dev/null || { echo "clearway ended while measured:"; tail -n 20 "$WORK/clearway.log"; exit 1; }
    kill $pid; wait $pid 2>/dev/null
    hz=$(getconf CLK_TCK)
    awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v f="$((f1 - f0))" -v screen="$SCREEN" -v level="$([ "$SCREEN" = board ] && echo " level $LEVEL")" \
        "BEGIN { wall = s1 - s0; printf \"%s%s: %.2f%% of a core over %.1f s, %d frames drawn (%.1f a second)\\n\", \
                 screen, level, 100 * t / hz / wall, wall, f, f / wall }"
    '
}

# xvfb-run -a can race another X server for a display number; try a fresh one.
for attempt in 1 2 3; do
    out=$(run)
    rc=$?
    if [ $rc -eq 0 ] || ! grep -q "x11 not available" "$WORK/clearway.log" 2>/dev/null; then break; fi
    sleep 1
done
echo "$out"
exit $rc
