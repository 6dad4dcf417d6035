#!/usr/bin/env bash
# usage: window_play_test.sh CLEARWAY OUTDIR
# Plays in a real window on Xvfb from a fresh data folder, as a player would, and reads the
# progress back from prefs.sqlite3 with sqlite3:
#   1. --level 1: taps every line, answers the level-end screens, stops once level 2 starts;
#   2. --level 2: the same, answering the spin guide's mask through its target if it shows;
#   3. no --level: through the loading and home screens (the start button) into level 3;
#   4. --level 3: played, then the result screen's Home button, and out from the home screen.
# Where the lines and buttons are comes from --report-layout. The script acts only on the
# game's --marker events (board_ready, screen_ready NAME, screen_gone NAME, level_started),
# never after a fixed time. Taps are chosen by the board's rules: a line can leave when no cell
# of another line lies ahead of its head in its fly direction.
set -uo pipefail
SELF="$(readlink -f "$0")"
# shellcheck source=support/xvfb.sh
. "$(dirname "$SELF")/support/xvfb.sh"

# The free lines of the last board report, as "id x y" (window pixels); gone: ids already sent.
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

# What answers a screen once it is at rest: a button by its reported name ("target": where a
# guide mask lets a tap through), "wait" for a screen that goes by itself, "key" for Esc.
answer_of() {
    case "$1" in
        RewardNodeForce) echo claimBtn ;;
        RewardNode) if [ "$MODE" = resulthome ]; then echo backBtn; else echo nextBtn; fi ;;
        ClickMaskNode) echo target ;;
        SpinNode | WithDrawGuideNode | RateNode) echo closeBtn ;;
        PassLevelNode | ShowMoneyNode) echo wait ;;
        MainNode)
            if [ "$quitting" -gt 0 ]; then echo key; elif [ "$MODE" = home ] && [ "$started" -eq 0 ]; then
                echo startGameBtn
            else echo wait; fi ;;
        *) echo unknown ;;
    esac
}

# The next marker line after line $CURSOR, frames skipped, into EVENT; false when there is none yet.
poll_event() {
    local got
    got=$(awk -v from="$CURSOR" 'NR > from && !/^frame/ { print NR " " $0; exit }' "$GAME_MARKER")
    [ -n "$got" ] || return 1
    CURSOR=${got%% *}
    EVENT=${got#* }
}

wait_event() {
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        poll_event && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    game_fail "no event for 60 s (open: $open, ready: $ready, board: $board)"
}

handle() {
    local kind="${1%% *}" name="${1#* }"
    case "$kind" in
        level_started)
            started=$((started + 1))
            # The level after the one played has begun.
            if [ "$MODE" = level ] && [ $started -gt 1 ] && [ "$quitting" -eq 0 ]; then quitting=1; fi ;;
        board_ready)
            board=1 gone=""
            read -r level w h <<<"$(grep '"event":"lines_grown"' "$LAYOUT" | tail -n1 |
                sed -E 's/.*"height":([0-9]+),"level":([0-9]+).*"width":([0-9]+).*/\2 \3 \1/')"
            echo "$NAME: level $level on the board (${w}x$h)"
            # From the home screen the goal is a level in play, its lines grown.
            if [ "$MODE" = home ] && [ $started -gt 0 ] && [ "$quitting" -eq 0 ]; then quitting=1; fi ;;
        screen_open) open="$open$name " ;;
        screen_ready)
            ready="$ready$name "
            # Home from the result screen: the goal is reached once home is at rest.
            if [ "$name" = MainNode ] && [ "$went_home" -eq 1 ]; then quitting=2; fi ;;
        screen_close) ready="${ready/ $name / }" ;;
        screen_gone) open="${open/ $name / }" ready="${ready/ $name / }" ;;
    esac
}

# Presses what the last report of a screen names. $1: the screen, $2: the name.
press() {
    local at
    at=$(grep "\"screen\":\"$1\"" "$LAYOUT" | tail -n1 |
        grep -o "\"interactable\":true,\"name\":\"$2\",\"x\":[0-9]*,\"y\":[0-9]*" | head -n1 |
        sed -E 's/.*"x":([0-9]+),"y":([0-9]+)/\1 \2/')
    [ -n "$at" ] || game_fail "$1 has no pressable $2 in the layout report"
    # shellcheck disable=SC2086
    xdotool mousemove $at click 1
}

# One thing to do now, if there is one: answer the latest screen at rest, tap a free line, or
# go home and quit once the goal is reached. False when the game has to move first.
act() {
    local screen answer next id x y
    for screen in $(echo $ready | tr ' ' '\n' | tac); do
        answer=$(answer_of "$screen")
        case "$answer" in
            wait) continue ;;
            unknown) game_fail "a screen the script does not expect opened: $screen" ;;
            key) xdotool key --window "$GAME_WINDOW" Escape ;;
            *) press "$screen" "$answer" ;;
        esac
        echo "$NAME: $screen: $answer"
        [ "$screen" = RewardNode ] && [ "$answer" = backBtn ] && went_home=1
        ready="${ready/ $screen / }"
        return 0
    done
    [ "$open" = " " ] || return 1
    if [ "$quitting" -eq 1 ]; then
        # In play Esc goes home; on the home screen (answered above) it quits.
        xdotool key --window "$GAME_WINDOW" Escape
        quitting=2
        return 0
    fi
    [ $board -eq 1 ] || return 1
    next=$("$SELF" --free-lines "$LAYOUT" "$gone" "$w" "$h" | head -n1)
    if [ -z "$next" ]; then
        board=0
        local left
        left=$(grep '"event":"lines_grown"' "$LAYOUT" | tail -n1 | grep -o '"id":' | wc -l)
        [ "$(echo $gone | wc -w)" -eq "$left" ] || game_fail "no line can leave, yet some are left (gone: $gone)"
        return 0
    fi
    read -r id x y <<<"$next"
    xdotool mousemove "$x" "$y" click 1
    gone="$gone $id"
    return 0
}

# Inside the display: one run of the game until its goal, then Esc home and Esc out.
in_display() {
    GAME_MARKER="$OUT/$NAME.marker" GAME_LOG="$OUT/$NAME.log" LAYOUT="$OUT/$NAME.layout"
    : >"$LAYOUT"
    game_start "$BIN" --data-dir "$OUT/data" --marker "$GAME_MARKER" --report-layout "$LAYOUT" "$@"
    await_marker '/^frame/ { found = 1 } END { exit !found }'
    game_window
    CURSOR=0 open=" " ready=" " board=0 gone="" started=0 quitting=0 went_home=0 level=0 w=0 h=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if poll_event; then
            handle "$EVENT"
        elif ! act; then
            wait_event && handle "$EVENT"
        fi
    done
    [ "$quitting" -eq 2 ] || game_fail "the game ended before its goal"
    game_stop
    game_status_ok $? "$GAME_LOG"
}

if [ "${1:-}" = --free-lines ]; then
    shift
    free_lines "$@"
    exit
fi
if [ "${1:-}" = --in-display ]; then
    shift
    BIN="$1" OUT="$2" NAME="$3" MODE="$4"
    shift 4
    in_display "$@"
    exit
fi

BIN="$1"
OUT="$2"
xvfb_need xvfb-run xdotool sqlite3
mkdir -p "$OUT"
rm -rf "$OUT/data"

stored() { sqlite3 "$OUT/data/prefs.sqlite3" "select value from prefs where key = '$1'" 2>&1; }

# $1: a name for the run's files, $2: level (play it, stop when the next starts) or home;
# the rest: the game's arguments.
run() {
    local name="$1" mode="$2" start=$SECONDS
    shift 2
    xvfb_session "$OUT/$name.log" "$SELF" --in-display "$BIN" "$OUT" "$name" "$mode" "$@" ||
        { echo "FAIL: $name: the session failed"; exit 1; }
    echo "$name: $((SECONDS - start)) s"
}
expect() {
    local got
    got=$(stored "$1")
    echo "stored $1: $got"
    [ "$got" = "$2" ] || { echo "FAIL: $1 is '$got', not $2"; exit 1; }
}

run level1 level --level 1
expect PassCount 2
run level2 level --level 2
expect PassCount 3
run home home
# The home screen's start button began the saved level.
grep -q '"event":"lines_grown","height":[0-9]*,"level":3,' "$OUT/home.layout" ||
    { echo "FAIL: the home screen did not start level 3"; exit 1; }
expect PassCount 3
run result_home resulthome --level 3
grep -q '^screen_ready MainNode' "$OUT/result_home.marker" ||
    { echo "FAIL: the result screen's Home button did not lead home"; exit 1; }
expect PassCount 4
echo "PASS: levels 1 and 2 played by clicks in the window, level 3 reached from the home screen, home from a result screen"
