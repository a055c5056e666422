#!/bin/bash
# Sets up the machine, builds everything and runs every test: the native suite, the
# same suite under AddressSanitizer and UBSan, the Windows tests under Wine inside an
# Xvfb of their own, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Warnings fail the builds here, not in a player's own build.
werror=-DTARBLAZE_WERROR=ON

scripts/setup.sh

cmake --preset native "$werror" >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

cmake --preset asan "$werror" >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset win32 "$werror" >/dev/null
cmake --build --preset win32 -j "$jobs"
(
  source scripts/wine-session.sh
  ctest --preset win32
)

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh 15
fi
