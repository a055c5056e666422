#pragma once
// The road: two copies of one picture that scroll down a pixel per tick and wrap.

namespace tarblaze {

// Moves both pieces and draws them; the first drawing of every tick.
void scrollRoad();
// Draws both pieces where they stand: a picture of the road before the first tick.
void drawRoad();

}  // namespace tarblaze
