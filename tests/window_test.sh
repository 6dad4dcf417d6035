#!/usr/bin/env bash
# usage: window_test.sh CLEARWAY OUTDIR
# Starts clearway in a window on Xvfb, clicks at a point, quits with Esc and checks that the
# screenshot the game saved shows the marker at the click (and that it was not there before).
# It waits on the game's --marker file (frames drawn, the press handled), never a fixed time.
set -uo pipefail
BIN="$1"
OUT="$2"
for tool in xvfb-run xdotool convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (apt-get install xvfb xdotool imagemagick)"
        exit 77
    fi
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png
export OUT BIN
session() {
xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
    marker="$OUT/marker.txt"
    : >"$marker"
    "$BIN" --test-scene --data-dir "$OUT/data" --screenshot "$OUT/after.png" --marker "$marker" >"$OUT/clearway.log" 2>&1 &
    pid=$!
    # Waits (up to 10 s) until the awk program, run over the marker file, says yes.
    await() {
        for i in $(seq 1 200); do
            awk "$1" "$marker" && return 0
            kill -0 $pid 2>/dev/null || break
            sleep 0.05
        done
        echo "gave up waiting for: $1"; cat "$marker" "$OUT/clearway.log"; kill $pid 2>/dev/null; exit 1
    }
    await "/^frame 1\$/ { found = 1 } END { exit !found }"
    wid=$(xdotool search --name "^Clearway$" 2>/dev/null | head -n1)
    if [ -z "$wid" ]; then echo "the window never appeared"; cat "$OUT/clearway.log"; kill $pid; exit 1; fi
    xdotool windowmove "$wid" 0 0
    # Moved: a few frames later the picture sits at 0,0.
    start=$(grep -c "^frame" "$marker")
    await "/^frame/ { n++ } END { exit !(n >= $start + 10) }"
    import -window root -crop 540x960+0+0 "$OUT/before.png"
    xdotool mousemove 150 400 click 1
    # The press was handled and a frame showing it went out.
    await "/^pointer_down/ { down = 1 } down && /^frame/ { shown = 1 } END { exit !shown }"
    xdotool key --window "$wid" Escape
    for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "Esc did not close the game"; kill $pid; exit 1; fi
    wait $pid
    echo $? >"$OUT/rc"
'
}
# xvfb-run -a can race another X server starting at the same moment for one display number;
# then the game finds no X server. Try again on a fresh display before calling it a failure.
for attempt in 1 2 3; do
    rm -f "$OUT/rc" "$OUT"/*.png
    session
    rc=$?
    [ $rc -eq 0 ] && break
    grep -q "x11 not available\|the window never appeared" "$OUT/clearway.log" 2>/dev/null || break
    echo "no X server for the game (attempt $attempt), trying again"
    sleep 1
done
[ $rc -eq 0 ] || { echo "window session failed ($rc)"; exit 1; }
game_rc=$(cat "$OUT/rc" 2>/dev/null || echo 1)
if [ "$game_rc" -ne 0 ]; then
    # Under the sanitizers, drivers that SDL unloads before exit (GL, X11 extensions) report leaks
    # from frames LSan can no longer name. Any leak with a named frame outside the sanitizer
    # runtime is ours and fails the test.
    if grep -q "ERROR: LeakSanitizer" "$OUT/clearway.log" &&
        ! grep -E "^ +#[0-9]+ .* in " "$OUT/clearway.log" | grep -vq "libasan\|libsanitizer"; then
        echo "note: leaks only in unloaded system libraries (unnamed frames), as in the log"
    else
        echo "the game failed ($game_rc)"
        cat "$OUT/clearway.log"
        exit 1
    fi
fi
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
