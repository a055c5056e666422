#pragma once

#include <array>
#include <cstdint>

#include "game/actor.h"

namespace tarblaze {

// The explosions of the game, in the order they were added. Finished ones stay,
// undrawn, until the list is emptied: by the add that finds it full, or New Game.
inline constexpr int32_t explosionCapacity = 101;
extern std::array<Explosion, explosionCapacity> explosions;
extern int32_t explosionCount;

// Game thread start-up: "d0.bmp", "d1.bmp", "d2.bmp" into the three explosion frames.
void loadExplosionFrames();
void addExplosion(int32_t x, int32_t y);
// At the centre of the actor's box: for a wreck, 21 pixels right of and below its corner.
void addExplosionAtCentre(const Actor& actor);
// Ages every explosion by one tick and draws the frame of its age over the scene.
void drawExplosions();

}  // namespace tarblaze
