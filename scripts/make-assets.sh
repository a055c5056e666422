#!/bin/bash
# Rebuilds every generated asset: the game's pictures and sounds in assets/, the resource
# art in ui/res/ and the native game's icons in native/linux/icons/. Same bytes on every
# run; commit what changed (the native tests check that the committed files are these).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target assetgen
build/native/tools/assetgen assets ui/res native/linux/icons
