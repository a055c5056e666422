#pragma once
// The game's five waves (audio/game_sounds.h) as the mixer holds them.

#include <cstdint>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/wave_file.h"

namespace tarblaze {

inline constexpr OutputFormat gameOutput{48000, 2};
inline constexpr size_t framesPerBuffer = 2048;

// Converted once, from the embedded files, in gameSounds order.
const std::vector<std::vector<int16_t>>& convertedGameWaves();

}  // namespace tarblaze
