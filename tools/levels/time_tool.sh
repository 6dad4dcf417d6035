#!/usr/bin/env bash
# Times the level tool's starts: `levels dump --level 1` and `levels --jobs 1 dump --level
# 101-300`, each run many times on one pinned core; prints the median and the spread with the
# machine's load, so figures from a shared machine can be read side by side.
# Usage: tools/levels/time_tool.sh [BINARY] [CPU] [RUNS]
set -euo pipefail
BIN=${1:-build/release/app/clearway}
CPU=${2:-2}
RUNS=${3:-21}
[ -x "$BIN" ] || { echo "time_tool: no $BIN (build Release first)" >&2; exit 1; }

python3 - "$BIN" "$CPU" "$RUNS" <<'PY'
import os, statistics, subprocess, sys, time
binary, cpu, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
cases = [
    ("/bin/true", ["/bin/true"]),
    ("levels dump --level 1", [binary, "levels", "dump", "--level", "1"]),
    ("levels --jobs 1 dump --level 101-300", [binary, "levels", "--jobs", "1", "dump", "--level", "101-300"]),
]
print(f"load average before: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores; pinned to cpu {cpu}")
for name, cmd in cases:
    times = []
    for _ in range(runs):
        t0 = time.perf_counter()
        subprocess.run(["taskset", "-c", cpu] + cmd, stdout=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - t0) * 1000)
    times.sort()
    print(f"{name:40s} median {statistics.median(times):7.2f} ms  min {times[0]:7.2f}  max {times[-1]:7.2f}  ({runs} runs)")
print(f"load average after: {os.getloadavg()[0]:.1f}")
PY
