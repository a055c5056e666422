#!/bin/bash
# Rewrites the fuzz targets' seed corpus in fuzz/corpus/ from the assets. Same bytes on
# every run; commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
g++ -std=c++20 -O2 -Wall -Wextra -I. -o build/make_corpus fuzz/make_corpus.cpp app/crc32.cpp
rm -rf fuzz/corpus
build/make_corpus assets fuzz/corpus
