#pragma once
// The native game's sound output: an SDL audio device at 48 kHz, 16-bit stereo, fed by
// our mixer from the device's callback. With it the native game implements
// audio/game_sound.h and audio/sound_controls.h: startSound opens the device, then
// converts the five sounds from the data source on a thread of its own, so that the first
// frame need not wait for them, and starts the music when they are ready. Every other call waits
// for them first. No device: the game plays silently and says so once.

#include "audio/sound_controls.h"

namespace tarblaze {

// Closes the device and drops every sound; startSound may open it again.
void stopSound();

}  // namespace tarblaze
