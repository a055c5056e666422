#pragma once
// A player who can win: the scripted input of the whole-game tests and of the committed
// replays, reading the game's record as a player reads the screen.

#include "game/tick_input.h"

namespace tarblaze::test {

// Keeps out of harm's way, steers under the lowest driving enemy still far enough up the
// road and fires when the shot column is at its left edge (the enemy sidesteps to the
// left, so it stays in the shot's way longest).
TickInput aimAtTheLowestEnemy();

}  // namespace tarblaze::test
