#!/usr/bin/env bash
# Installs what the tests need, builds the sanitizer configuration, runs every test.
# Benchmarks are built in Release and each run once for a moment, so they never rot; the tests
# are built in Release too, so the build a contributor reaches for first stays clean.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
ensure_npm

JOBS="$(jobs_count)"
export CCACHE_SLOPPINESS=time_macros
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Each stage prints its wall time when the next begins, and the whole run its total at the end.
STAGE="" STAGE_START=$SECONDS
stage() {
    [ -n "$STAGE" ] && echo "-- $STAGE: $((SECONDS - STAGE_START)) s"
    STAGE="$1" STAGE_START=$SECONDS
    [ -n "$1" ] && echo "== $1"
    return 0
}

stage "Formatting (clang-format, the committed .clang-format)"
unformatted=$(cd "$ROOT" && git ls-files '*.cpp' '*.h' | while read -r f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$unformatted" ]; then
    echo "these files differ from .clang-format (clang-format -i fixes them):" >&2
    echo "$unformatted" >&2
    exit 1
fi

stage "Includes follow the folder arrows (docs/layers.md)"
python3 "$ROOT/scripts/check_layers.py" "$ROOT"

stage "Release build (tests too: -O3 warns where Debug does not) and benchmark smoke run"
REL="$ROOT/build/release"
# The tests are built here and run in the sanitizer build below, not twice.
cmake -S "$ROOT" -B "$REL" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEARWAY_TESTS=ON -DCLEARWAY_BENCH=ON >/dev/null
cmake --build "$REL" -j "$JOBS"
"$REL/bench/clearway_bench" --benchmark_min_time=0.01 >"$REL/bench-smoke.txt" 2>&1 || {
    cat "$REL/bench-smoke.txt"
    echo "benchmark smoke run failed" >&2
    exit 1
}
echo "benchmarks ran: $(grep -c '^BM_' "$REL/bench-smoke.txt" || true)"

stage "Every catalogued screen in all nine languages: texts fit, widgets do not collide"
# Problems go to standard output; the game's own log lines are kept aside.
"$REL/app/clearway" --check-screens 2>"$REL/check-screens.log"

stage "The browser build: boards, autoplay and number texts under node against native; the page in Chromium"
"$ROOT/tests/web/run.sh" "$REL/app/clearway" "$ROOT/build/web/test-out"

stage "Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
SAN="$ROOT/build/asan"
cmake -S "$ROOT" -B "$SAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLEARWAY_SANITIZE=ON -DCLEARWAY_BENCH=OFF >/dev/null
cmake --build "$SAN" -j "$JOBS"

stage "Every source of engine/ and game/ through clang (syntax only, the sanitizer build's flags)"
"$ROOT/scripts/clang_check.sh" "$SAN" "$JOBS"

stage "Fuzzing the host input and every parser (clang + libFuzzer, fixed seed and runs)"
FUZZ="$ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT/tests/fuzz" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$FUZZ" -j "$JOBS"
"$ROOT/tests/fuzz/run.sh" "$FUZZ"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
stage "Unit, app and window tests (ctest)"
cd "$SAN"
ctest --output-on-failure -j "$JOBS" --timeout 900

stage "Each unit-test binary once more in one process, shuffled"
# ctest runs every case alone; one shuffled pass finds cases that lean on state another left.
SEED="${CLEARWAY_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
echo "shuffle seed $SEED (CLEARWAY_SHUFFLE_SEED=$SEED repeats it)"
for bin in "$SAN"/tests/clearway_*tests; do
    [ -x "$bin" ] || continue
    echo "-- $(basename "$bin")"
    opts="$ASAN_OPTIONS"
    # The JVM handles its own signals and keeps its memory (as in tests/jni.cmake).
    [ "$(basename "$bin")" = clearway_jni_tests ] &&
        opts="handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:detect_leaks=0"
    ASAN_OPTIONS="$opts" "$bin" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1
done

stage "Short soak: 100 levels autoplayed in the sanitizer build"
"$ROOT/scripts/soak.sh" --jobs "$JOBS" --out "$SAN/soak" 100
stage "Short monkey: random input on every screen, 8 seeds of 1000 events (a few killed and restarted)"
"$ROOT/scripts/monkey.sh" --jobs "$JOBS" --seeds 8 --out "$SAN/monkey" 1000
stage ""
echo "== all stages passed in $SECONDS s"
