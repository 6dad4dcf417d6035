#!/usr/bin/env bash
# Runs each fuzz target deterministically (fixed seed, fixed number of runs, under a minute each)
# over the committed seed corpus and the kept regression cases. A crash, a timeout or running out
# of memory exits non-zero; the failing input is left in <build>/artifacts/ to be kept as a
# regression case under tests/fuzz/regressions/<target>/.
# usage: tests/fuzz/run.sh <fuzz build dir>
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$1"
declare -A RUNS=([dispatch_callback]=1000000 [event_dispatch]=1500000 [level_file]=250000 [stored_list]=150000
    [strings_file]=80000 [user_profile]=60000 [levels_tool]=120000)
mkdir -p "$BUILD/artifacts"
for target in dispatch_callback event_dispatch level_file stored_list strings_file user_profile levels_tool; do
    work="$BUILD/scratch-corpus/$target"
    rm -rf "$work" && mkdir -p "$work"  # fresh each time: the same inputs give the same run
    start=$(date +%s)
    if ! "$BUILD/fuzz_$target" -seed=1 -runs="${RUNS[$target]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -dict="$HERE/json.dict" -artifact_prefix="$BUILD/artifacts/$target-" -print_final_stats=1 \
        "$work" "$HERE/corpus/$target" "$HERE/regressions/$target" >"$BUILD/$target.log" 2>&1; then
        tail -n 60 "$BUILD/$target.log"
        echo "fuzz target $target failed; input in $BUILD/artifacts/" >&2
        exit 1
    fi
    echo "fuzz $target: ${RUNS[$target]} runs, $(( $(date +%s) - start )) s, $(grep -o 'cov: [0-9]*' "$BUILD/$target.log" | tail -1)"
done
