#pragma once
// The game's sounds as interleaved samples ready for 16-bit PCM.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int effectRate = 22050;
inline constexpr int musicRate = 44100;

std::vector<int16_t> playerShotSound();  // mono, a falling laser zap
std::vector<int16_t> enemyShotSound();   // mono, a buzzing warble, lower than the player's
std::vector<int16_t> explosionSound();   // mono, a burst of noise that dies away
std::vector<int16_t> crashSound();       // stereo 44100 Hz, metal hitting metal
// Stereo 44100 Hz, 16 bars that loop without a seam: the tails of the last bar's
// notes are already mixed into the start.
std::vector<int16_t> musicLoop();

}  // namespace assetgen
