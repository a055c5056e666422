#!/bin/bash
# Regenerates docs/native-window.png: the native game's window at 2x, a few seconds into
# a game from a fixed seed, in an Xvfb of its own, with a home of its own (no settings or
# scores of yours take part). Needs xdotool and ImageMagick (scripts/setup.sh).
#
# Usage: scripts/make-native-screenshot.sh [path/to/tarblaze]
# Without an argument it builds build/native/tarblaze with the native preset.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/game-to-run.sh
game=$(game_to_run native build/native/tarblaze "${1:-}")
docs=$PWD/docs

session=$(mktemp -d /tmp/tarblaze-screenshot.XXXXXX)
end_session() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$session"
}
trap end_session EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$session/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$session/display")
export HOME=$session/home XDG_CONFIG_HOME=$session/config XDG_DATA_HOME=$session/data
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
mkdir -p "$HOME"

"$game" --scale 2 --seed 20240611 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarblaze$' | head -1)
xdotool windowfocus --sync "$window"
# Into the game: a little to the right, a shot in flight.
sleep 3
xdotool keydown Right sleep 0.8 keyup Right sleep 0.6 key space sleep 0.15
import -window "$window" "$docs/native-window.png"
echo "wrote docs/native-window.png"
