#!/usr/bin/env bash
# Renders every screen of the catalogue with its sample data in one language and lays the
# pictures out, labelled, on one contact sheet.
#   tools/screens/contact_sheet.sh [LANGUAGE] [OUT.png]     (defaults: en, docs/contact-sheet-LANGUAGE.png)
# CLEARWAY_BIN names a built game to use; otherwise the Release build is made first.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
LANGUAGE="${1:-en}"
OUT="${2:-$ROOT/docs/contact-sheet-$LANGUAGE.png}"

command -v montage >/dev/null || {
    echo "contact_sheet.sh: ImageMagick's montage is needed (apt-get install imagemagick)" >&2
    exit 1
}
BIN="${CLEARWAY_BIN:-}"
if [ -z "$BIN" ]; then
    source "$ROOT/scripts/deps.sh"
    BUILD="$ROOT/build/release"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEARWAY_TESTS=OFF -DCLEARWAY_BENCH=OFF >/dev/null
    cmake --build "$BUILD" --target clearway -j "$(jobs_count)" >&2
    BIN="$BUILD/app/clearway"
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A third of the 1080 x 1920 reference: small enough for a sheet, large enough to read.
args=()
n=0
while read -r name; do
    [ -n "$name" ] || continue
    png="$WORK/$(printf '%03d' "$n")-$name.png"
    "$BIN" --headless --screen "$name" --language "$LANGUAGE" --width 360 --height 640 \
        --data-dir "$WORK/data" --screenshot "$png" >"$WORK/$name.log" 2>&1 || {
        cat "$WORK/$name.log" >&2
        echo "contact_sheet.sh: could not render $name" >&2
        exit 1
    }
    args+=(-label "$name" "$png")
    n=$((n + 1))
done < <("$BIN" --screen list)
[ "$n" -gt 0 ] || {
    echo "contact_sheet.sh: the catalogue is empty" >&2
    exit 1
}

mkdir -p "$(dirname "$OUT")"
# The labels in the system's sans face (ImageMagick's own default font is often not installed).
font=()
if command -v fc-match >/dev/null; then
    face="$(fc-match -f '%{file}' 'sans:bold' 2>/dev/null || true)"
    [ -n "$face" ] && font=(-font "$face")
fi
montage "${args[@]}" "${font[@]}" -tile 6x -geometry +12+12 -pointsize 22 -background '#E9EDF7' "$OUT"
echo "$OUT: $n screens in $LANGUAGE"
