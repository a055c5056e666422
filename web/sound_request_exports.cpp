// What it implements: the page's door to what the game asks of its sound
// (web/browser_sound.h), which the page hands to its audio output.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "web/browser_sound.h"

using namespace tarblaze;

namespace {

std::vector<uint8_t> taken;

}  // namespace

extern "C" {

// How many effects have started since the last call; tb_effects() holds them, each a
// GameSound's index, until the next call.
EMSCRIPTEN_KEEPALIVE int tb_take_effects() {
    taken.clear();
    for (const GameSound effect : takeEffectsStarted()) {
        taken.push_back(static_cast<uint8_t>(effect));
    }
    return static_cast<int>(taken.size());
}

EMSCRIPTEN_KEEPALIVE const uint8_t* tb_effects() {
    return taken.data();
}

// The levels as they stand: the music's percent, the effects' percent times 256, 65536
// when muted and 131072 while held (the game paused).
EMSCRIPTEN_KEEPALIVE int tb_sound_levels() {
    const SoundLevels levels = soundLevels();
    return levels.musicPercent | levels.effectsPercent << 8 | (levels.muted ? 1 << 16 : 0) |
           (levels.held ? 1 << 17 : 0);
}

}  // extern "C"
