#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game. Extra arguments go to clearway.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

BUILD="$ROOT/build/release"
# Build output goes to stderr: stdout is the game's (`scripts/play.sh levels make ... > level.json`).
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEARWAY_TESTS=OFF -DCLEARWAY_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target clearway -j "$(jobs_count)" >&2
exec "$BUILD/app/clearway" "$@"
