#pragma once

namespace tarblaze {

// Puts every Actor in its starting place and restarts the tick timer (game thread).
void newGame();
// The info panel's New Game command, carried out on the game thread between ticks.
void runNewGameSequence();

}  // namespace tarblaze
