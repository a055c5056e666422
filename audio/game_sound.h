#pragma once
// The game's sounds: the music and the four effects.

namespace tarblaze {

// Game thread, before the game window exists: mixer up, five waves loaded, music on.
void startSound();
void playFireSound();
void playFire2Sound();
void playCrashSound();
void playExplodeSound();

}  // namespace tarblaze
