#pragma once
// The road: two copies of one picture that scroll down a pixel per tick and wrap.

namespace tarblaze {

// Moves both pieces and draws them; the first drawing of every tick.
void scrollRoad();

}  // namespace tarblaze
