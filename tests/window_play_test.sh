#!/usr/bin/env bash
# usage: window_play_test.sh CLEARWAY OUTDIR
# Plays levels in a real window on Xvfb from a fresh data folder, as a player would: it reads
# where the lines are from --report-layout, picks a line that can leave by the board's rules,
# clicks it with xdotool, answers any level-end screen through its buttons, and waits on the
# --marker file (level_started, lines_grown, screen_open NAME), never a fixed time. The saved
# PassCount is then read from prefs.sqlite3 with sqlite3.
set -uo pipefail
SELF="$(readlink -f "$0")"

# The free lines of the last board report, as "x y" window pixels: a line can leave when no
# cell of another line lies ahead of its head in its fly direction.
free_lines() {
    grep '"event":"lines_grown"' "$1" | tail -n1 |
        sed 's/.*"lines":\[//; s/\]}$//; s/},{/}\n{/g' |
        sed -E 's/\{"cells":\[(.*)\],"dir":\[(-?[0-9]+),(-?[0-9]+)\],"id":([0-9]+),"x":(-?[0-9]+),"y":(-?[0-9]+)\}/\4 \2 \3 \5 \6 \1/; s/[][,]/ /g' |
        awk -v gone="$2" -v w="$3" -v h="$4" '
            BEGIN { n = split(gone, g, " "); for (i = 1; i <= n; i++) left[g[i]] = 1 }
            !($1 in left) { id[NR] = $1; dx[NR] = $2; dy[NR] = $3; px[NR] = $4; py[NR] = $5
                hx[NR] = $6; hy[NR] = $7
                for (i = 6; i < NF; i += 2) owner[$i " " $(i + 1)] = $1 }
            END { for (k in id) {
                x = hx[k] + dx[k]; y = hy[k] + dy[k]; ok = 1
                while (x >= 0 && y >= 0 && x < w && y < h) {
                    if ((x " " y) in owner) { ok = 0; break }
                    x += dx[k]; y += dy[k] }
                if (ok) print id[k], px[k], py[k] } }'
}
if [ "${1:-}" = --free-lines ]; then
    shift
    free_lines "$@"
    exit
fi

BIN="$1"
OUT="$2"
for tool in xvfb-run xdotool sqlite3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (apt-get install xvfb xdotool sqlite3)"
        exit 77
    fi
done
mkdir -p "$OUT"
export BIN OUT SELF

# One session: plays the level given (or the saved one) until it is won, then quits.
# $1: a name for the run's files, $2: the level.
session() {
    xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
    run="$OUT/$1"
    marker="$run.marker" layout="$run.layout"
    : >"$marker"; : >"$layout"
    "$BIN" --level "$2" --data-dir "$OUT/data" --marker "$marker" --report-layout "$layout" >"$run.log" 2>&1 &
    pid=$!
    await() {
        for i in $(seq 1 600); do
            awk "$1" "$marker" && return 0
            kill -0 $pid 2>/dev/null || break
            sleep 0.05
        done
        echo "gave up waiting for: $1"; tail -n 20 "$marker" "$run.log"; kill $pid 2>/dev/null; exit 1
    }
    count() { grep -c "^$1" "$marker"; }
    await "/^lines_grown/ { found = 1 } END { exit !found }"
    wid=$(xdotool search --name "^Clearway$" 2>/dev/null | head -n1)
    if [ -z "$wid" ]; then echo "the window never appeared"; cat "$run.log"; kill $pid; exit 1; fi
    xdotool windowmove --sync "$wid" 0 0
    # The layout is in window pixels; the window now sits at the top-left of the screen.
    read -r w h <<<"$(grep "\"event\":\"lines_grown\"" "$layout" | tail -n1 | sed -E "s/.*\"height\":([0-9]+).*\"width\":([0-9]+).*/\2 \1/")"
    gone=""
    started=$(count level_started)
    for tap in $(seq 1 500); do
        [ "$(count level_started)" -gt "$started" ] && break
        next=$("$SELF" --free-lines "$layout" "$gone" "$w" "$h" | head -n1)
        if [ -z "$next" ]; then
            # Every line has left: the level-end screen (if there is one) or the next level follows.
            await "/^(screen_open|level_started)/ { n++ } END { exit !(n > $started) }"
            screen=$(grep -o "^screen_open [A-Za-z]*Node" "$marker" | tail -n1 | cut -d" " -f2)
            if [ -n "$screen" ] && [ "$(count level_started)" -le "$started" ]; then
                # A level-end screen: press its first button that can be pressed.
                read -r bx by <<<"$(grep "\"screen\":\"$screen\"" "$layout" | tail -n1 |
                    grep -o "\"interactable\":true,\"name\":\"[^\"]*\",\"x\":[0-9]*,\"y\":[0-9]*" | head -n1 |
                    sed -E "s/.*\"x\":([0-9]+),\"y\":([0-9]+)/\1 \2/")"
                [ -n "${bx:-}" ] && xdotool mousemove "$bx" "$by" click 1
                sleep 0.2
            fi
            continue
        fi
        read -r id x y <<<"$next"
        xdotool mousemove "$x" "$y" click 1
        gone="$gone $id"
    done
    await "/^level_started/ { n++ } END { exit !(n > $started) }"
    xdotool key --window "$wid" Escape
    for i in $(seq 1 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && xdotool windowclose "$wid" 2>/dev/null
    for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "the game did not close"; kill $pid; exit 1; fi
    wait $pid
    echo $? >"$run.rc"
' _ "$1" "$2"
}

passes() { sqlite3 "$OUT/data/prefs.sqlite3" "select value from prefs where key = 'PassCount'" 2>&1; }

play() {
    local name="$1" level="$2" want="$3" rc=1
    for attempt in 1 2 3; do
        rm -f "$OUT/$name".*
        session "$name" "$level"
        rc=$?
        [ $rc -eq 0 ] && break
        # xvfb-run -a can race another X server for a display number; try a fresh one.
        grep -q "x11 not available\|the window never appeared" "$OUT/$name.log" 2>/dev/null || break
        echo "no X server for the game (attempt $attempt), trying again"
        sleep 1
    done
    [ $rc -eq 0 ] || { echo "FAIL: $name: the session failed ($rc)"; exit 1; }
    local got
    got=$(passes)
    echo "$name: PassCount $got"
    [ "$got" = "$want" ] || { echo "FAIL: $name: PassCount is '$got', not $want"; tail -n 30 "$OUT/$name.log"; exit 1; }
}

rm -rf "$OUT/data"
play level1 1 2
play level2 2 3
# Once the home screen exists: a third run without --level, through the loading and home
# screens into play (wait on "screen_open HomeNode", press its play button from the layout).
echo "PASS: levels 1 and 2 played by clicks in the window, the progress saved"
