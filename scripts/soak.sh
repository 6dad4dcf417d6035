#!/usr/bin/env bash
# usage: scripts/soak.sh [--jobs N] [--bin CLEARWAY] [--out DIR] [--first F] [LEVELS]
# Plays LEVELS levels (default 1000) from level F (default 1) by itself in the sanitizer build, each range of levels in
# its own process with a fresh data folder, one process per core. When the binary has them, the
# first levels of every fifth range are played again losing first (--lose-first; half of those
# with every ad failing), and a sample of daily challenges (--challenge DATE;
# CLEARWAY_SOAK_CHALLENGES=0 leaves them out). Every sanitizer report, crash, non-zero exit and
# hang (a level taking over 60 s of wall time) is a finding, and so is memory that grows with the
# levels: a process whose peak RSS rose over 30 MB after its first level. A range goes on after the
# level that failed. Prints one summary line (with the largest peak and growth); exits 1 on any
# finding.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

JOBS="$(nproc 2>/dev/null || echo 2)"
BIN="$ROOT/build/asan/app/clearway"
OUT="$ROOT/build/soak"
LEVELS=1000
FIRST=1
while [ $# -gt 0 ]; do
    case "$1" in
    --jobs) JOBS="$2"; shift 2 ;;
    --bin) BIN="$2"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    --first)
        [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "soak: --first takes a level number, got '${2:-}'" >&2; exit 2; }
        FIRST="$2"; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *)
        [[ "$1" =~ ^[1-9][0-9]*$ ]] || { echo "soak: expected a number of levels, got '$1'" >&2; exit 2; }
        LEVELS="$1"; shift ;;
    esac
done
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || { echo "soak: --jobs takes a positive number" >&2; exit 2; }
if [ ! -x "$BIN" ]; then
    echo "soak: no game at $BIN; build the sanitizer configuration first:" >&2
    echo "  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLEARWAY_SANITIZE=ON && cmake --build build/asan" >&2
    exit 2
fi

# A level over this many seconds of wall time is a hang.
HANG_SECONDS="${CLEARWAY_SOAK_HANG_SECONDS:-60}"
# Peak RSS growth after a process's first level, in MB, above which memory grows with levels.
GROWTH_MB="${CLEARWAY_SOAK_GROWTH_MB:-30}"
# Levels per process run; small enough that the ranges spread evenly over the processes.
CHUNK=$(((LEVELS + JOBS * 4 - 1) / (JOBS * 4)))
[ "$CHUNK" -gt 250 ] && CHUNK=250

rm -rf "$OUT"
mkdir -p "$OUT/runs"
HELP="$("$BIN" --help 2>&1)"
has_option() { grep -q -- "$1" <<<"$HELP"; }

# One task a line: name, first level, level count, extra options.
TASKS="$OUT/tasks.txt"
PLAY="$OUT/play.txt"
: >"$TASKS"
: >"$PLAY"
LAST=$((FIRST + LEVELS - 1))
for ((first = FIRST; first <= LAST; first += CHUNK)); do
    count=$((LAST - first + 1 < CHUNK ? LAST - first + 1 : CHUNK))
    echo "play-$first $first $count" >>"$PLAY"
done
# Losing first waits out each timed level's countdown: three seconds a line, half a minute of
# wall time for the largest boards. So the losing share is the first few levels of every fifth
# range, and it goes first, beside the plain ranges rather than after them.
LOSE_LEVELS="${CLEARWAY_SOAK_LOSE_LEVELS:-10}"
notes=()
if has_option "--lose-first"; then
    # Every other one of those with the host failing each ad, so revives fail and are given up.
    fail=""
    has_option "--ads" && fail="--ads fail"
    # (No blank at a line's end: xargs -L would join the next line to it.)
    awk -v fail="$fail" -v most="$LOSE_LEVELS" 'NR % 5 == 1 {
        line = "lose-" $2 " " $2 " " ($3 < most ? $3 : most) " --lose-first"
        if (NR % 10 == 6 && fail != "") line = line " " fail
        print line
    }' "$PLAY" >>"$TASKS"
else
    notes+=("no --lose-first in this build: the losing share was skipped")
fi
cat "$PLAY" >>"$TASKS"
# CLEARWAY_SOAK_CHALLENGES=0 leaves the daily challenges out.
if [ "${CLEARWAY_SOAK_CHALLENGES:-1}" = 0 ]; then
    notes+=("daily challenges left out (CLEARWAY_SOAK_CHALLENGES=0)")
elif has_option "--challenge"; then
    # A day in every fortnight or so of the years around now, more for longer soaks.
    days=$((LEVELS / 100 < 4 ? 4 : LEVELS / 100))
    for ((i = 0; i < days; i++)); do
        date=$(date -u -d "2025-01-01 + $((i * 731 / days)) days" +%F)
        echo "challenge-$date 0 1 --challenge $date" >>"$TASKS"
    done
else
    notes+=("no --challenge in this build: the daily challenges were skipped")
fi

export BIN OUT HANG_SECONDS GROWTH_MB
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The default quarantine (256 MB of freed memory held back) would read as growth: a smaller one
# still catches a use soon after a free.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:quarantine_size_mb=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"

# Runs one task: levels first..first+count-1 in as many processes as it takes. A finding ends
# the process; the next one starts after the level that failed, on a fresh data folder.
run_task() {
    local name="$1" first="$2" count="$3"
    shift 3
    local extra=("$@") start="$first" left="$count" part=0
    local findings="$OUT/runs/$name.findings" played=0
    : >"$findings"
    while [ "$left" -gt 0 ]; do
        part=$((part + 1))
        local log="$OUT/runs/$name.$part" data
        data="$(mktemp -d "$OUT/runs/$name.$part.data.XXXX")"
        local args=(--headless --no-draw --autoplay "$left" --data-dir "$data" "${extra[@]}")
        [ "$start" -gt 0 ] && args+=(--level "$start")
        "$BIN" "${args[@]}" >"$log.out" 2>"$log.err" &
        local pid=$! hung=0 lines=0 seen=0 since peak=0 first=0 kb
        since=$(date +%s)
        while kill -0 "$pid" 2>/dev/null; do
            sleep 0.5
            lines=$(grep -c '^{"level"' "$log.out" 2>/dev/null)
            if [ "$lines" -ne "$seen" ]; then
                # The high-water mark as levels are reported, after the first one and on; not
                # once the last is out, when the exit's leak check takes memory of its own.
                kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
                if [ -n "$kb" ] && [ "$lines" -lt "$left" ]; then
                    peak=$kb
                    [ "$first" -eq 0 ] && first=$kb
                fi
                seen=$lines
                since=$(date +%s)
            elif [ $(($(date +%s) - since)) -gt "$HANG_SECONDS" ]; then
                hung=1
                kill -ABRT "$pid" 2>/dev/null
                sleep 2
                kill -KILL "$pid" 2>/dev/null
                break
            fi
        done
        { wait "$pid"; } 2>/dev/null
        local rc=$?
        lines=$(grep -c '^{"level"' "$log.out" 2>/dev/null)
        played=$((played + lines))
        local at=$((start > 0 ? start + lines : lines + 1)) what=""
        if [ "$hung" -eq 1 ]; then
            what="hang: level $at took over ${HANG_SECONDS}s of wall time"
        elif grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$log.err"; then
            what="sanitizer: $(grep -m1 "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$log.err")"
        elif [ "$rc" -gt 128 ]; then
            what="crash: signal $((rc - 128)) at level $at"
        elif [ "$rc" -ne 0 ]; then
            # The game's own last word, not the sanitizer's summary after it.
            what="exit $rc at level $at: $(grep -m1 '^clearway: ' "$log.err" || tail -n1 "$log.err")"
        elif [ "$lines" -lt "$left" ]; then
            what="stopped early: $lines of $left levels reported"
        elif [ "$first" -gt 0 ] && [ $((peak - first)) -gt $((GROWTH_MB * 1024)) ]; then
            what="memory grows: peak RSS $((first / 1024)) MB after the first level, $((peak / 1024)) MB after $lines levels"
        fi
        echo "$name.$part $peak $((first > 0 ? peak - first : 0))" >>"$OUT/runs/$name.rss"
        if [ -n "$what" ]; then
            echo "$name ${extra[*]} (log $log.err): $what" >>"$findings"
            # Go on after the level that failed.
            lines=$((lines + 1))
        else
            rm -rf "$data" "$log.out" "$log.err"
        fi
        left=$((left - lines))
        [ "$start" -gt 0 ] && start=$((start + lines))
    done
    echo "$played" >"$OUT/runs/$name.played"
}
export -f run_task

began=$(date +%s.%N)
xargs -P "$JOBS" -L 1 bash -c 'run_task "$@"' _ <"$TASKS"
ended=$(date +%s.%N)

played=$(cat "$OUT"/runs/*.played 2>/dev/null | awk '{ n += $1 } END { print n + 0 }')
cat "$OUT"/runs/*.findings >"$OUT/findings.txt" 2>/dev/null
found=$(wc -l <"$OUT/findings.txt")
for note in "${notes[@]}"; do echo "soak: note: $note"; done
if [ "$found" -gt 0 ]; then
    echo "soak: findings (logs kept in $OUT/runs):"
    sed 's/^/  /' "$OUT/findings.txt"
fi
lose=$(awk '$1 ~ /^lose-/ { n += $3 } END { print n + 0 }' "$TASKS")
days=$(grep -c '^challenge-' "$TASKS")
cat "$OUT"/runs/*.rss 2>/dev/null | sort -k2,2n | awk 'END { if (NR) printf "soak: largest peak RSS %.0f MB (%s)\n", $2 / 1024, $1 }'
cat "$OUT"/runs/*.rss 2>/dev/null | sort -k3,3n | awk 'END { if (NR) printf "soak: largest growth after the first level %.1f MB (%s)\n", $3 / 1024, $1 }'
awk -v p="$played" -v t0="$began" -v t1="$ended" -v j="$JOBS" -v a="$FIRST" -v n="$LAST" -v l="$lose" -v d="$days" -v f="$found" 'BEGIN {
    s = t1 - t0
    printf "soak: %d levels played (%d..%d, %d losing first, %d daily challenges) in %.1f s on %d processes: %.1f levels per minute per core, %d findings\n", p, a, n, l, d, s, j, p / (s / 60) / j, f
}'
[ "$found" -eq 0 ]
