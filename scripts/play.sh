#!/bin/bash
# Installs what is missing, builds the native game and starts it on your display; any
# other arguments go to the game (scripts/play.sh --scale 2).
#
# scripts/play.sh --windows builds tarblaze.exe instead and starts it under Wine, in a
# Wine prefix of its own (build/wine-play), not in ~/.wine.
#
# scripts/play.sh --web [PORT] builds the browser game and serves it on 127.0.0.1.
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

if [ "${1:-}" = "--web" ]; then
  # The browser game, served on this machine only, on the port given or a free one.
  port=${2:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
  scripts/test-web.sh --build-only
  echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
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
