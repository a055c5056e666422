#!/bin/bash
# Regenerates the dialog pictures in docs/ from the real game under Wine, inside an
# Xvfb and a Wine prefix of their own (scripts/wine-session.sh):
#   docs/panel.png        the info panel as a game starts
#   docs/help.png         the help dialog, opened from the panel's menu
#   docs/name-entry.png   the name entry at the end of a game, with a name typed
#   docs/high-scores.png  the high-score list with that record
# It plays one game by holding Space until the game ends, which takes a minute or two.
#
# Usage: scripts/make-screenshots.sh [path/to/tarblaze.exe]
# Without an argument it builds build/win32/tarblaze.exe with the win32 preset.
# Needs xdotool and ImageMagick (scripts/setup.sh installs both).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/game-to-run.sh
exe=$(game_to_run win32 build/win32/tarblaze.exe "${1:-}")
docs=$PWD/docs
mkdir -p "$docs"

# The session's last step (wineserver -p) may report a status that is not an error.
set +e
source scripts/wine-session.sh
set -e

# The game writes its data folder beside itself: run a copy.
game=$TARBLAZE_SESSION/game
mkdir -p "$game"
cp "$exe" "$game/tarblaze.exe"

# Waits up to $2 seconds for a window whose whole title is $1 and that is not one of
# the window ids listed in $3; prints its id.
window_titled() {
  local title=$1 seconds=$2 except=${3:-} id
  for _ in $(seq $((seconds * 10))); do
    for id in $(xdotool search --name "^${title}\$" 2>/dev/null); do
      if ! grep -qw "$id" <<<"$except"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no window \"$title\" within ${seconds}s" >&2
  return 1
}

# Windows draw a moment after they appear.
capture() {
  sleep 0.7
  import -window "$1" "$docs/$2"
  echo "wrote docs/$2"
}

gone() {
  for _ in $(seq 50); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The first record of an empty table: any score above 0 gets the name entry.
(cd "$game" && exec wine tarblaze.exe >/dev/null 2>&1) &
game_window=$(window_titled "Tarblaze : Game Window" 30)
panel=$(window_titled "Tarblaze" 30 "$game_window")
capture "$panel" panel.png

# The panel's menu from the keyboard: Alt, then Help, then its one entry.
xdotool mousemove --window "$panel" 20 120 click 1
xdotool key alt Right Down Return
help=$(window_titled "Tarblaze : Help" 10)
capture "$help" help.png
xdotool key alt+F4
gone "Tarblaze : Help"

# Play: the game runs while its window is active. Space held fires all the time; let
# go the moment the name entry appears, so no repeated space reaches its name box.
xdotool mousemove --window "$game_window" 128 300 click 1
xdotool keydown space
name_entry=$(window_titled "Tarblaze" 600 "$panel $game_window") || {
  xdotool keyup space
  exit 1
}
xdotool keyup space
sleep 0.3
xdotool key Home shift+End
xdotool type --delay 60 "Mara"
capture "$name_entry" name-entry.png
xdotool key Tab space
gone_entry() { ! xdotool search --name '^Tarblaze$' 2>/dev/null | grep -qw "$name_entry"; }
for _ in $(seq 50); do gone_entry && break; sleep 0.1; done

# File, then its last entry: High Scores.
xdotool mousemove --window "$panel" 20 120 click 1
xdotool key alt Down Up Return
list=$(window_titled "Tarblaze : High Scores" 10)
capture "$list" high-scores.png
xdotool key alt+F4
