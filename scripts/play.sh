#!/bin/bash
# Installs what is missing, builds the native game and starts it on your display; any
# other arguments go to the game (scripts/play.sh --scale 2).
#
# scripts/play.sh --windows builds tarblaze.exe instead and starts it under Wine, in a
# Wine prefix of its own (build/wine-play), not in ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--windows" ]; then
  shift
  scripts/setup.sh
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 -j "$(nproc)" --target tarblaze
  export WINEPREFIX=$PWD/build/wine-play WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  [ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
  exec wine build/win32/tarblaze.exe
fi

# Without a display the game would only say so; say it before building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)" >&2
  exit 1
fi

# What the native game alone needs to build.
scripts/setup.sh cmake make g++ libsdl2-dev
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target tarblaze
exec build/native/tarblaze "$@"
