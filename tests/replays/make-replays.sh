#!/bin/bash
# Rewrites the recorded games in tests/replays/games/ that every front end's tests play
# back. Same bytes on every run; run it after a deliberate change of the rules and commit
# what changed (the native tests check that the committed files are these).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset native >/dev/null
cmake --build --preset native --target make_replays
rm -rf tests/replays/games
build/native/tests/game/make_replays tests/replays
