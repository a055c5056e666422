// What it implements: native/sdl_front_end.h, and the native host's record.

#include "native/sdl_front_end.h"

#include <SDL.h>

#include "frontend/front_end.h"
#include "native/front_end_state.h"

namespace tarblaze::front_end {

// Null before startNativeGame and again after stopNativeGame.
std::unique_ptr<FrontEnd> frontEnd;

int64_t nowNs() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t count = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder are scaled apart: count * 1000000000 would overflow 64 bits
    // after about 30 minutes at 10 MHz.
    return static_cast<int64_t>(count / frequency * 1000000000 +
                                count % frequency * 1000000000 / frequency);
}

void saveChangedSettings() {
    frontend::keepSettings(frontEnd->options.settings, nowNs());
}

}  // namespace tarblaze::front_end
