#pragma once
// The game's music and four effects: their files in load order, and how each is played.
// Both front ends play them from this table.

#include <cstddef>
#include <cstdint>

#include "app/asset_list.h"

namespace tarblaze {

enum class GameSound { music, explode, fire2, fire, crash };

struct GameSoundRow {
    GameSound sound;  // the row's own index
    const char* file;
    int32_t loops;  // below 1: endless
    float speed;
};

inline constexpr GameSoundRow gameSounds[] = {
    {GameSound::music, assets::musicWav, -1, 1.0f},
    {GameSound::explode, assets::explodeWav, 1, 1.9f},
    {GameSound::fire2, assets::fire2Wav, 1, 1.8f},
    {GameSound::fire, assets::fireWav, 1, 1.8f},
    {GameSound::crash, assets::crashWav, 1, 1.8f},
};
inline constexpr size_t gameSoundCount = sizeof gameSounds / sizeof gameSounds[0];

// What the game asks of its output: 48 kHz 16-bit stereo in three buffers of 2048 frames
// (43 ms each).
inline constexpr int32_t outputRate = 48000;
inline constexpr int32_t outputChannels = 2;
inline constexpr int32_t outputBuffers = 3;
inline constexpr int32_t framesPerOutputBuffer = 2048;

}  // namespace tarblaze
