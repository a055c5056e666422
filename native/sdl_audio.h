#pragma once
// The native game's sound output: an SDL audio device at 48 kHz, 16-bit stereo, fed by
// our mixer from the device's callback. With it the native game implements
// audio/game_sound.h: startSound opens the device, then converts the five sounds from the
// data source on a thread of its own, so that the first frame need not wait for them, and
// starts the music when they are ready. Every other call waits for them first. No device:
// the game plays silently and says so once.

#include <cstdint>

namespace tarblaze {

// The music's volume acts on the music playing; the effects' on every effect started
// from now on. 0 to 100. Set before startSound, they are the music's from its start.
void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent);
// Mute acts on the output, after the mixer.
void setOutputMuted(bool muted);

// Holds the output, music and effects alike, where they are while the game is paused;
// false plays on from there. The paused tick's start-output call leaves a held output
// held.
void holdSoundOutput(bool held);

// False once startSound found no device to play on.
bool hasSoundDevice();

// The paused tick's start-output call: a running output keeps running.
void startSoundOutput();
// Closes the device and drops every sound; startSound may open it again.
void stopSound();

}  // namespace tarblaze
