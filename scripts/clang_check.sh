#!/usr/bin/env bash
# Compiles every source of engine/ and game/ with clang (syntax only, the build's own flags), so
# code that only GCC accepts cannot slip in: the main builds use g++, the fuzz build only a part.
# usage: scripts/clang_check.sh BUILD_DIR [JOBS]   (BUILD_DIR holds compile_commands.json)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:?usage: scripts/clang_check.sh BUILD_DIR [JOBS]}"
JOBS="${2:-$(nproc)}"

exec python3 - "$ROOT" "$BUILD/compile_commands.json" "$JOBS" "${CLANG_CXX:-clang++}" <<'PY'
import concurrent.futures, json, shlex, subprocess, sys, time
root, db, jobs, cxx = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
skip_next = {"-o", "-MF", "-MT", "-MQ"}
drop = {"-c", "-MD", "-MMD", "-Wno-restrict"}  # GCC's own warning switch, and no outputs
runs = []
for entry in json.load(open(db)):
    src = entry["file"]
    if not src.startswith((root + "/engine/", root + "/game/")):
        continue
    args = entry.get("arguments") or shlex.split(entry["command"])
    at = next(i for i, a in enumerate(args) if a.endswith(("c++", "g++", "clang++")))
    flags, it = [], iter(args[at + 1:])
    for a in it:
        if a in skip_next:
            next(it, None)
        elif a not in drop and not a.startswith("-fsanitize") and a != src:
            flags.append(a)
    # clang 14 cannot compile libstdc++ 12's <source_location>: the fuzz build's shim stands in.
    runs.append(([cxx, "-isystem", root + "/tests/fuzz/shim"] + flags + ["-fsyntax-only", src], entry["directory"], src))
if not runs:
    sys.exit(f"clang check: no engine/ or game/ sources in {db}")
start = time.monotonic()
def check(run):
    cmd, cwd, src = run
    p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
    return src, p.returncode, p.stdout + p.stderr
failed = []
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for src, code, text in pool.map(check, runs):
        if code != 0:
            failed.append(src)
            sys.stderr.write(text)
print(f"clang check: {len(runs)} sources of engine/ and game/, {len(failed)} rejected, "
      f"{time.monotonic() - start:.0f} s on {jobs} jobs")
for src in failed:
    print("  rejected by clang:", src[len(root) + 1:], file=sys.stderr)
sys.exit(1 if failed else 0)
PY
