#!/usr/bin/env bash
# usage: scripts/monkey.sh [--jobs N] [--seeds K] [--first-seed S] [--bin CLEARWAY] [--out DIR] [--allow INVARIANT]... [EVENTS]
# Runs the monkey (clearway --headless --monkey EVENTS --seed S) in the sanitizer build over K
# seeds (default 100) of EVENTS events each (default 10000), one process per core, each on a
# fresh data folder. A third of the runs are killed (SIGKILL) at a random frame and started
# again on the same folder for the rest of their events: the level counted before the kill must
# still be there at the new start. Findings: a broken invariant, a sanitizer report, a crash, a
# non-zero exit, a run that lost a level across the kill. Exits 1 on any, except broken invariants
# named by --allow (known faults another change is fixing): those are listed apart.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

JOBS="$(nproc 2>/dev/null || echo 2)"
BIN="$ROOT/build/asan/app/clearway"
OUT="$ROOT/build/monkey"
SEEDS=100
FIRST_SEED=1
EVENTS=10000
ALLOW=()
while [ $# -gt 0 ]; do
    case "$1" in
    --jobs) JOBS="$2"; shift 2 ;;
    --seeds) SEEDS="$2"; shift 2 ;;
    --first-seed) FIRST_SEED="$2"; shift 2 ;;
    --bin) BIN="$2"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    --allow) ALLOW+=("$2"); shift 2 ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *)
        [[ "$1" =~ ^[1-9][0-9]*$ ]] || { echo "monkey: expected a number of events, got '$1'" >&2; exit 2; }
        EVENTS="$1"; shift ;;
    esac
done
for n in "$JOBS" "$SEEDS" "$FIRST_SEED"; do
    [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "monkey: --jobs, --seeds and --first-seed take positive numbers" >&2; exit 2; }
done
[ -x "$BIN" ] || { echo "monkey: no game at $BIN; build the sanitizer configuration first" >&2; exit 2; }

rm -rf "$OUT"
mkdir -p "$OUT/runs"
export BIN OUT EVENTS
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"

# One seed: a plain run, or (seed % 3 == 0) a run killed at a random frame and started again.
run_seed() {
    local seed="$1" log="$OUT/runs/$1" data what=""
    data="$(mktemp -d "$OUT/runs/$seed.data.XXXX")"
    : >"$log.findings"
    check() {  # $1: part name, $2: exit status; a finding unless it ran clean
        local part="$1" rc="$2" err="$log.$1.err" out="$log.$1.out"
        if grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$err"; then
            what="sanitizer: $(grep -m1 "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$err")"
        elif grep -q "^monkey: seed .* event .*: " "$out"; then
            what="$(grep -m1 "^monkey: seed .* event .*: " "$out")"
        elif [ "$rc" -gt 128 ]; then
            what="crash: signal $((rc - 128))"
        elif [ "$rc" -ne 0 ]; then
            what="exit $rc: $(grep -m1 '^clearway: ' "$err" || tail -n1 "$err")"
        else
            return 0
        fi
        echo "seed $seed $part (logs $log.$part.*): $what" >>"$log.findings"
    }
    local events="$EVENTS"
    if [ $((seed % 3)) -eq 0 ]; then
        # Killed somewhere in the first two thirds of its frames (some 4 frames an event).
        local kill_at=$((RANDOM * 32768 + RANDOM))
        kill_at=$((100 + kill_at % (EVENTS * 8 / 3 + 1)))
        "$BIN" --headless --monkey "$EVENTS" --seed "$seed" --data-dir "$data" --marker "$log.killed.marker" \
            >"$log.killed.out" 2>"$log.killed.err" &
        local pid=$!
        while kill -0 "$pid" 2>/dev/null && ! grep -q "^frame $kill_at\$" "$log.killed.marker" 2>/dev/null; do
            sleep 0.2
        done
        kill -KILL "$pid" 2>/dev/null
        { wait "$pid"; } 2>/dev/null
        local rc=$?
        [ "$rc" -ne 137 ] && check killed "$rc"  # ended before the kill: judged as a plain run
        local counted restarted
        counted=$(grep '^monkey: PassCount ' "$log.killed.out" | tail -n1 | awk '{ print $3 }')
        "$BIN" --headless --monkey "$EVENTS" --seed $((seed + 1000000)) --data-dir "$data" \
            >"$log.restarted.out" 2>"$log.restarted.err"
        check restarted $?
        restarted=$(grep -m1 '^monkey: start PassCount ' "$log.restarted.out" | awk '{ print $4 }')
        if [ -n "$counted" ] && [ -n "$restarted" ] && [ "$restarted" -lt "$counted" ]; then
            echo "seed $seed: PassCount $counted was counted before the kill at frame $kill_at, the restart began at $restarted" \
                >>"$log.findings"
        fi
        events=$((EVENTS * 2))
    else
        "$BIN" --headless --monkey "$EVENTS" --seed "$seed" --data-dir "$data" >"$log.plain.out" 2>"$log.plain.err"
        check plain $?
    fi
    # Events actually run (a killed run counts what its frames reached: not known, so its planned share).
    local ran
    ran=$(grep -h '^monkey: seed .*: [0-9]* events' "$log".*.out 2>/dev/null | awk '{ n += $4 } END { print n + 0 }')
    echo "$ran" >"$log.events"
    [ -s "$log.findings" ] || rm -rf "$data" "$log".*.err
}
export -f run_seed

began=$(date +%s.%N)
seq "$FIRST_SEED" $((FIRST_SEED + SEEDS - 1)) | xargs -P "$JOBS" -n 1 bash -c 'run_seed "$1"' _
ended=$(date +%s.%N)

cat "$OUT"/runs/*.findings >"$OUT/all-findings.txt" 2>/dev/null
: >"$OUT/known.txt"
cp "$OUT/all-findings.txt" "$OUT/findings.txt"
for name in "${ALLOW[@]}"; do
    grep -F -- "event " "$OUT/findings.txt" | grep -F -- ": $name: " >>"$OUT/known.txt"
    grep -v -F -- ": $name: " "$OUT/findings.txt" >"$OUT/findings.rest" || true
    mv "$OUT/findings.rest" "$OUT/findings.txt"
done
known=$(wc -l <"$OUT/known.txt")
found=$(wc -l <"$OUT/findings.txt")
if [ "$known" -gt 0 ]; then
    echo "monkey: $known known findings (--allow ${ALLOW[*]}), not counted:"
    sed 's/^/  /' "$OUT/known.txt"
fi
events=$(cat "$OUT"/runs/*.events 2>/dev/null | awk '{ n += $1 } END { print n + 0 }')
killed=$(ls "$OUT"/runs/*.killed.out 2>/dev/null | wc -l)
if [ "$found" -gt 0 ]; then
    echo "monkey: findings (logs kept in $OUT/runs):"
    sed 's/^/  /' "$OUT/findings.txt"
fi
echo "monkey: slowest frames of each seed are in $OUT/runs/*.out"
awk -v e="$events" -v t0="$began" -v t1="$ended" -v j="$JOBS" -v s="$SEEDS" -v k="$killed" -v f="$found" 'BEGIN {
    printf "monkey: %d events completed over %d seeds (%d killed and restarted) in %.1f s on %d processes, %d findings\n", e, s, k, t1 - t0, j, f
}'
[ "$found" -eq 0 ]
