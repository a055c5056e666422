#!/bin/bash
# Sets up the machine, builds tarblaze.exe and starts it under Wine on your display,
# in a Wine prefix of its own (build/wine-play), not in ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(nproc)"

export WINEPREFIX=$PWD/build/wine-play WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
exec wine build/win32/tarblaze.exe
