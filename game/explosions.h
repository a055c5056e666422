#pragma once

#include <cstdint>

#include "game/actor.h"

namespace tarblaze {

// Game thread start-up: "d0.bmp", "d1.bmp", "d2.bmp" into the three explosion frames.
void loadExplosionFrames();
void addExplosion(int32_t x, int32_t y);
// At the centre of the actor's box: for a wreck, 21 pixels right of and below its corner.
void addExplosionAtCentre(const Actor& actor);
// Ages every explosion by one tick and draws the frame of its age over the scene.
void drawExplosions();

}  // namespace tarblaze
