#pragma once

#include "game/tick_input.h"

namespace tarblaze {

// One fixed step of the game with this input and the whole picture drawn anew (game
// thread, from the tick timer).
void gameTick(const TickInput& input);
// The info panel's New Game command: carried out at once between ticks, or right
// after the tick that is running returns (the name entry a tick opens dispatches it).
void requestNewGame();

}  // namespace tarblaze
