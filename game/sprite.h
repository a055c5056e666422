#pragma once

#include "game/actor.h"

namespace tarblaze {

// Loads the picture "name" of the data folder into the actor, releasing the one it
// held; width and height become the low 8 bits of the bitmap header's size.
void loadSprite(Actor& actor, const char* name);

}  // namespace tarblaze
