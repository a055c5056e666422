#pragma once
// What the added games' front end asks of their sound beside audio/game_sound.h: the
// volumes, the mute and the hold while paused. The native game implements it on its SDL
// device (native/sdl_audio.cpp), the browser game on the page's output
// (web/browser_sound.cpp).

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
// False once the start found no output to play on.
bool hasSoundDevice();

}  // namespace tarblaze
