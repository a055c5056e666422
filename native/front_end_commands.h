#pragma once
// The commands of the player's keys and buttons carried out: pause, new game (asked
// first while a game is under way), help, high scores, sound, fullscreen, window scale.

#include "native/sdl_input.h"

namespace tarblaze::front_end {

void carryOut(const Command& command);

}  // namespace tarblaze::front_end
