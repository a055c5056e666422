#!/bin/bash
# The native game's processor time in a real X11 window of an Xvfb of its own: playing
# (no keys: the enemies drive and shoot), paused with P, and hidden (unmapped), each for
# SECONDS (default 10), as percent of one core from /proc/PID/stat.
#
#   bench/native-cpu.sh [GAME] [SECONDS]
set -euo pipefail
game=${1:-build/native/tarblaze}
seconds=${2:-10}
scratch=$(mktemp -d)
trap 'kill "$game_pid" "$xvfb_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
until [ -s "$scratch/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")" SDL_AUDIODRIVER=dummy
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data

"$game" --scale 2 --seed 5 >/dev/null 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarblaze$' | head -1)
xdotool windowfocus --sync "$window"
sleep 1

# User and system ticks of the game so far.
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v name="$1" -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%s: %.1f%% of a core\n", name, used * 100 / hz / s }'
}

measure playing
xdotool key p
measure paused
xdotool windowunmap --sync "$window"
measure hidden
