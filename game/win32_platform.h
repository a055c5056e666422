#pragma once
// The real game's Platform: the info panel, the tick timer, the sounds and the
// high-score entry.

#include <cstdint>

#include "game/platform.h"

namespace tarblaze {

// How the front end sets its tick timer going again, at the period the game asks for.
using RestartTimer = void (*)(int32_t intervalMs);

// One per process, made by the game thread's first call and installed before the first
// game; it ticks through the front end's own timer.
Platform& win32Platform(RestartTimer restartTimer);

}  // namespace tarblaze
