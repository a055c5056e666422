#pragma once

#include <cstdint>

namespace tarblaze {

// A process's first game, or a game reset whole (game thread, the front end's Platform
// installed): the record back to its start values, the random generator seeded, the
// explosion frames loaded, the first game set up and the FrameBuffer cleared.
void startFirstGame(uint32_t seed);

// Puts every Actor in its starting place and restarts the tick timer (game thread).
void newGame();
// The info panel's New Game command, carried out on the game thread between ticks.
void runNewGameSequence();

}  // namespace tarblaze
