#pragma once
// The game's five waves as the mixer holds them, and the speeds the game plays them at.

#include <cstdint>
#include <vector>

#include "audio/wave_file.h"

namespace tarblaze {

struct GameWave {
    const char* file;
    float speed;
};
// In the game's load order: the music, then the effects.
inline constexpr GameWave gameWaves[] = {{"music.wav", 1.0f},
                                         {"explode.wav", 1.9f},
                                         {"fire2.wav", 1.8f},
                                         {"fire.wav", 1.8f},
                                         {"crash.wav", 1.8f}};
inline constexpr OutputFormat gameOutput{48000, 2};
inline constexpr size_t framesPerBuffer = 2048;

// Converted once, from the embedded files, in gameWaves order.
const std::vector<std::vector<int16_t>>& convertedGameWaves();

}  // namespace tarblaze
