#pragma once
// The health pack: now and then it drifts down the road and gives a life.

namespace tarblaze {

// One chance in 1000 per tick that a pack comes onto the road, if none is on it.
void rollHealthPack();
// One pixel down per tick until it has passed the bottom of the road.
void driftHealthPack();
// Draws the pack on the road; touching the player's car picks it up for a life.
void drawAndPickUpHealthPack();

}  // namespace tarblaze
