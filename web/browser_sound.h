#pragma once
// The browser game's sound as the game asks for it: the effects it starts and the volumes
// and the mute, kept for the page, which hands them to its audio output. The mixer runs
// there, in the AudioWorklet (web/sound_mixer.*), so that a busy page cannot starve it;
// the page makes the sounds on a worker and hands them to the mixer itself. Implements
// audio/game_sound.h and audio/sound_controls.h besides.

#include <cstdint>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/sound_controls.h"

namespace tarblaze {

// What the output is to do now.
struct SoundLevels {
    int32_t musicPercent = 100;
    int32_t effectsPercent = 100;
    bool muted = false;
    bool held = false;  // the game paused: the output stands where it is
    bool operator==(const SoundLevels&) const = default;
};
SoundLevels soundLevels();
// The effects started since the last call, in order.
std::vector<GameSound> takeEffectsStarted();

}  // namespace tarblaze
