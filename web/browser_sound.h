#pragma once
// The browser game's sound: our mixer, pulled by the page's audio output (an
// AudioWorklet, or a ScriptProcessorNode where there is none) instead of a device's
// thread. The page makes the sounds after the first frame, effects first; each joins
// the mixer when it is made, and until then plays silence. Implements
// audio/game_sound.h besides.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarblaze {

// 0 to 100 each; the mute silences the output while the mixer goes on.
void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent);
void setOutputMuted(bool muted);
// A sound's wave file as the page's worker made it, named as app/asset_list.h names it;
// the music starts with it. False for a name that is no sound, a second music, or a
// music that cannot be converted (the game plays on without it).
bool soundFileMade(std::string_view name, std::span<const uint8_t> waveFile);
// Fills frames of interleaved 16-bit stereo at 48 kHz; silence before startSound.
void pullSound(int16_t* out, size_t frames);

}  // namespace tarblaze
