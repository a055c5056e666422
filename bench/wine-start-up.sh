#!/bin/bash
# Start-up under Wine: the game against a bare window that opens the same wave-out device,
# each started afresh several times in turns under the same Wine session, from the start
# of the process to its first painted picture. Prints every time, both medians and their
# ratio. Needs the win32 build:
#
#     cmake --preset win32 && cmake --build --preset win32
#     bench/wine-start-up.sh [runs, 9 unless given]
set -eu
cd "$(dirname "$0")/.."
runs=${1:-9}
build=build/win32
for program in "$build/tarblaze.exe" "$build/bench/start_up/tarblaze_bare_window.exe" \
  "$build/bench/start_up/tarblaze_start_timer.exe"; do
  [ -f "$program" ] || { echo "missing $program: build the win32 preset first" >&2; exit 1; }
done

source scripts/wine-session.sh
# A folder of its own, so that the game's data folder goes there.
folder=$TARBLAZE_SESSION/start-up
mkdir -p "$folder"
cp "$build/tarblaze.exe" "$build/bench/start_up/"*.exe "$folder/"
timer() { wine "$folder/tarblaze_start_timer.exe" "$1" "$(winepath -w "$folder/$2")" | tr -d '\r'; }

# One start of each first, unmeasured: Wine loads its own libraries once.
timer Tar_Blaze tarblaze.exe >/dev/null
timer Tarblaze_Bare tarblaze_bare_window.exe >/dev/null
game=() bare=()
for _ in $(seq "$runs"); do
  game+=("$(timer Tar_Blaze tarblaze.exe)")
  bare+=("$(timer Tarblaze_Bare tarblaze_bare_window.exe)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
gameMedian=$(median "${game[@]}")
bareMedian=$(median "${bare[@]}")
echo "game, ms to its first painted road:      ${game[*]}"
echo "bare window, ms to its first picture:    ${bare[*]}"
awk -v g="$gameMedian" -v b="$bareMedian" -v n="$runs" 'BEGIN {
  printf "medians of %d: game %.0f ms, bare window %.0f ms, ratio %.2fx (goal <= 1.3x)\n", n, g, b, g / b }'
