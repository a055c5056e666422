#pragma once

#include <cstdint>

namespace tarblaze {

// Game thread start-up: "d0.bmp", "d1.bmp", "d2.bmp" into the three explosion frames.
void loadExplosionFrames();
void addExplosion(int32_t x, int32_t y);
void drawExplosions();

}  // namespace tarblaze
