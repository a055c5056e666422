#pragma once
// The real game's Platform: the info panel, the tick timer, the sounds and the
// high-score entry.

#include "game/platform.h"

namespace tarblaze {

// One per process; installed by the game thread before the first game.
Platform& win32Platform();

}  // namespace tarblaze
