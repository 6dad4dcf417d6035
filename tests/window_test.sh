#!/usr/bin/env bash
# usage: window_test.sh CLEARWAY OUTDIR
# Starts clearway in a window on Xvfb, clicks at a point, quits with Esc and checks that the
# screenshot the game saved shows the marker at the click (and that it was not there before).
# It waits on the game's --marker file (frames drawn, the press handled), never a fixed time.
set -uo pipefail
SELF="$(readlink -f "$0")"
# shellcheck source=support/xvfb.sh
. "$(dirname "$SELF")/support/xvfb.sh"

# Inside the display.
in_display() {
    GAME_MARKER="$OUT/marker.txt" GAME_LOG="$OUT/clearway.log"
    game_start "$BIN" --test-scene --data-dir "$OUT/data" --screenshot "$OUT/after.png" --marker "$GAME_MARKER"
    await_marker '/^frame 1$/ { found = 1 } END { exit !found }' 10
    game_window
    # Moved: a few frames later the picture sits at 0,0.
    local start
    start=$(grep -c "^frame" "$GAME_MARKER")
    await_marker "/^frame/ { n++ } END { exit !(n >= $start + 10) }" 10
    import -window root -crop 540x960+0+0 "$OUT/before.png"
    xdotool mousemove 150 400 click 1
    # The press was handled and a frame showing it went out.
    await_marker '/^pointer_down/ { down = 1 } down && /^frame/ { shown = 1 } END { exit !shown }' 10
    xdotool key --window "$GAME_WINDOW" Escape
    game_stop
    game_status_ok $? "$GAME_LOG"
}

if [ "${1:-}" = --in-display ]; then
    BIN="$2" OUT="$3"
    in_display
    exit
fi

BIN="$1"
OUT="$2"
xvfb_need xvfb-run xdotool convert
mkdir -p "$OUT"
rm -f "$OUT"/*.png
xvfb_session "$OUT/clearway.log" "$SELF" --in-display "$BIN" "$OUT" || { echo "window session failed"; exit 1; }
[ -f "$OUT/after.png" ] || { echo "the game wrote no screenshot"; cat "$OUT/clearway.log"; exit 1; }
# The marker is a magenta disc (255, 60, 200) under the click.
pixel() { convert "$1" -format "%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]" -crop 1x1+150+400 info:; }
before=$(pixel "$OUT/before.png")
after=$(pixel "$OUT/after.png")
echo "pixel at the click: before $before, after $after"
IFS=, read -r r g b <<<"$after"
if [ "$r" -gt 200 ] && [ "$g" -lt 120 ] && [ "$b" -gt 150 ] && [ "$before" != "$after" ]; then
    echo "PASS: the click moved the marker"
    exit 0
fi
echo "FAIL: no marker at the click"
exit 1
