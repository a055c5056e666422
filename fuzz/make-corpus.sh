#!/bin/bash
# Rewrites the fuzz targets' seed corpus in fuzz/corpus/ from the assets. Same bytes on
# every run; commit what changed (the native tests check that the committed files are
# these).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target make_corpus
rm -rf fuzz/corpus
build/native/tools/make_corpus assets fuzz/corpus
