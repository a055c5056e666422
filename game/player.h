#pragma once
// The player's car and its one shot.

#include <cstdint>

namespace tarblaze {

// Left, then Right, each moving the car by its step; then clampPlayer.
void steerPlayer();
void clampPlayer();
// Space or X starts a shot 14 pixels right of the car's left edge, if none is in flight.
void fireOnKeys();
void firePlayerShot(int32_t x);
// Climbs 10 pixels, draws the shot and wrecks the driving enemies it is in.
void movePlayerShot();
void hitEnemiesWithShot();

}  // namespace tarblaze
