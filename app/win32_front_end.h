#pragma once
// The Win32 front end: the game thread, which owns the game window, runs its message
// loop and plays the game tick by tick from the keyboard.

#include <cstdint>

namespace tarblaze {

// Game thread body: class, sound, window, first game, message loop; never returns.
void gameThread(uintptr_t parameter);

}  // namespace tarblaze
