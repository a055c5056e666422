#!/bin/bash
# Rebuilds every generated asset: the game's pictures and sounds in assets/, the
# resource art in ui/res/ and the native game's icons in app/linux/icons/. Same bytes on
# every run; commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/assetgen
mkdir -p "$out" assets ui/res app/linux/icons
g++ -std=c++20 -O2 -Wall -Wextra -I. -o "$out/assetgen" tools/assetgen/*.cpp ui/pixel_font.cpp \
  tests/app/png_file.cpp app/crc32.cpp
"$out/assetgen" assets ui/res app/linux/icons
