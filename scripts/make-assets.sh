#!/bin/bash
# Rebuilds every generated asset: the game's pictures and sounds in assets/ and the
# resource art in ui/res/. Same bytes on every run; commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/assetgen
mkdir -p "$out" assets ui/res
g++ -std=c++20 -O2 -Wall -Wextra -I. -o "$out/assetgen" tools/assetgen/*.cpp ui/pixel_font.cpp
"$out/assetgen" assets ui/res
