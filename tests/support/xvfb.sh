# Shared by the window scripts (tests/window_*.sh): source it. A virtual X display per session,
# the game started in it with a marker file, waits on that file instead of fixed sleeps, and the
# game's exit status read with the sanitizers' system-library leaks set apart.

# Skips the test (status 77) when a tool is missing.
xvfb_need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (scripts/deps.sh lists the test packages)"
            exit 77
        fi
    done
}

# Runs a command on a fresh virtual display with SDL on X11. xvfb-run -a can race another X
# server starting at the same moment for one display number; the game then finds no X server.
# That is tried again on a fresh display (up to three times) before it counts as a failure.
# $1: the game's log file, where that symptom shows; the rest: the command.
xvfb_session() {
    local log="$1" attempt rc=1
    shift
    for attempt in 1 2 3; do
        rm -f "$log"
        env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 800x1000x24" "$@"
        rc=$?
        [ $rc -eq 0 ] && return 0
        grep -q "x11 not available\|the window never appeared" "$log" 2>/dev/null || return $rc
        echo "no X server for the game (attempt $attempt), trying again"
        sleep 1
    done
    return $rc
}

# Inside a session: starts the game in the background, its output in $GAME_LOG, its events in
# $GAME_MARKER (emptied first). Sets GAME_PID.
game_start() {
    : >"$GAME_MARKER"
    "$@" >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

game_fail() {
    echo "FAIL: $*"
    tail -n 25 "$GAME_MARKER" "$GAME_LOG"
    kill "$GAME_PID" 2>/dev/null
    exit 1
}

# Waits (up to $2 seconds, default 60) until the awk program, run over the marker file, says yes.
await_marker() {
    local deadline=$((SECONDS + ${2:-60}))
    while [ $SECONDS -lt "$deadline" ]; do
        awk "$1" "$GAME_MARKER" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || game_fail "the game ended while waiting for: $1"
        sleep 0.05
    done
    game_fail "gave up waiting for: $1"
}

# The game's window, moved to the top-left corner of the screen so window pixels are screen
# pixels for xdotool. Sets GAME_WINDOW.
game_window() {
    GAME_WINDOW=$(xdotool search --name "^Clearway$" 2>/dev/null | head -n1)
    [ -n "$GAME_WINDOW" ] || game_fail "the window never appeared"
    xdotool windowmove --sync "$GAME_WINDOW" 0 0
}

# Waits (up to 10 s) for the game to end after it was told to quit; then its status.
game_stop() {
    local i
    for i in $(seq 1 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && game_fail "the game did not close"
    wait "$GAME_PID"
}

# The game's exit status, 0 when it only failed on leaks in system libraries. Under the sanitizers,
# drivers that SDL unloads before exit (GL, X11 extensions) report leaks from frames LSan can no
# longer name. Any leak with a named frame outside the sanitizer runtime is ours and counts.
# $1: the status, $2: the game's log.
game_status_ok() {
    [ "$1" -eq 0 ] && return 0
    if grep -q "ERROR: LeakSanitizer" "$2" &&
        ! grep -E "^ +#[0-9]+ .* in " "$2" | grep -vq "libasan\|libsanitizer"; then
        echo "note: leaks only in unloaded system libraries (unnamed frames), as in the log"
        return 0
    fi
    echo "the game failed ($1)"
    cat "$2"
    return 1
}
