#pragma once
// The browser game's sound: our mixer, pulled by the page's audio output (an
// AudioWorklet, or a ScriptProcessorNode where there is none) instead of a device's
// thread. The effects come from the embedded table at the start; the music, fetched by
// the page after the first frame, joins when it has arrived. Implements
// audio/game_sound.h and audio/sound_controls.h besides; while held, the page is fed
// silence and the mixer stands where it was.

#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/sound_controls.h"

namespace tarblaze {

// The music's wave file, as fetched; false when it cannot be converted (the game plays
// on without music).
bool musicArrived(std::span<const uint8_t> waveFile);
// Fills frames of interleaved 16-bit stereo at 48 kHz; silence before startSound.
void pullSound(int16_t* out, size_t frames);

}  // namespace tarblaze
