#pragma once
// The game's sounds: the music and the four effects.

#include "audio/game_sounds.h"

namespace tarblaze {

// Game thread, before the game window exists: returns at once, while a thread of its
// own opens the mixer's output, loads the five waves and starts the music. The game's
// sound calls are silent until that is done, and for good when no output opens.
void startSound();
// True once the start is done: the waves are loaded (or refused) and the music plays.
bool soundStarted();
// The mixer's start of its output, as every paused tick calls it.
void startSoundOutput();
// One of the four effects (not the music), at the effects' volume.
void playEffect(GameSound effect);

}  // namespace tarblaze
