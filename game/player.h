#pragma once
// The player's car and its one shot.

#include <cstdint>

#include "game/tick_input.h"

namespace tarblaze {

// Left, then right, each moving the car by its step; then clampPlayer.
void steerPlayer(const TickInput& input);
void clampPlayer();
// Fire starts a shot 14 pixels right of the car's left edge, if none is in flight.
void fireOnKeys(const TickInput& input);
void firePlayerShot(int32_t x);
// Climbs 10 pixels, draws the shot and wrecks the driving enemies it is in.
void movePlayerShot();
void hitEnemiesWithShot();

}  // namespace tarblaze
