#pragma once

namespace tarblaze {

// One fixed step of the game and the whole picture drawn anew (game thread, from
// the tick timer).
void gameTick();

}  // namespace tarblaze
