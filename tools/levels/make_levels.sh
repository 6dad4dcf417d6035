#!/usr/bin/env bash
# Regenerates the shipped level files from the committed shapes:
#   assets/Configs/Normal/level_N.json  for every nightmare level and a set of super-hard ones,
#   assets/Configs/Challenge/M/D.json   for all 366 dates (no leading zeros).
# level_1.json is written by hand and left alone.
# usage: tools/levels/make_levels.sh [path/to/clearway]   (default build/release/app/clearway)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
CLEARWAY="${1:-build/release/app/clearway}"
SHAPES=tools/levels/shapes
LIST="$(mktemp)"
trap 'rm -f "$LIST"' EXIT

# level shape; the seed is the level number.
LEVELS="
100 diamond_24x24
120 heart_27x26
130 star_26x26
160 ring_25x25
180 cross_26x26
200 arrow_25x28
220 letter_C_25x29
240 hexagon_26x25
260 double_ring_27x27
280 letter_H_26x28
300 star_28x28
320 heart_29x28
340 letter_O_27x29
360 hourglass_25x27
380 letter_S_25x28
400 ring_29x29
420 letter_T_28x29
440 letter_X_27x27
460 letter_Z_26x29
480 double_ring_29x29
500 letter_E_25x26
26 ring_15x15
40 star_17x17
44 heart_19x18
60 star_20x19
70 heart_22x21
74 ring_21x21
80 diamond_21x22
90 cross_23x23
104 arrow_29x27
114 hexagon_29x26
134 cross_28x28
144 hourglass_28x26
150 diamond_27x27
166 letter_L_25x27
174 heart_27x26
187 star_26x26
196 ring_25x25
203 cross_26x26
214 arrow_25x28
227 letter_O_27x29
234 double_ring_27x27
246 hexagon_26x25
"
while read -r level shape; do
    [ -n "$level" ] || continue
    echo "$SHAPES/$shape.txt $level assets/Configs/Normal/level_$level.json" >>"$LIST"
done <<<"$LEVELS"

# Daily challenges: the shape follows the day of the year, the seed is 10000 + month * 100 + day.
CHALLENGE_SHAPES=(heart_32x30 star_33x33 ring_34x34 diamond_31x31 cross_30x30 arrow_30x32 hexagon_34x30
    circle_33x33 double_ring_32x32 frame_31x29 hourglass_30x34 full_28x26 full_34x34)
DAYS=(31 29 31 30 31 30 31 31 30 31 30 31)
n=0
for month in $(seq 1 12); do
    for day in $(seq 1 "${DAYS[$((month - 1))]}"); do
        shape="${CHALLENGE_SHAPES[$((n % ${#CHALLENGE_SHAPES[@]}))]}"
        echo "$SHAPES/$shape.txt $((10000 + month * 100 + day)) assets/Configs/Challenge/$month/$day.json" >>"$LIST"
        n=$((n + 1))
    done
done

"$CLEARWAY" levels make --batch "$LIST"
