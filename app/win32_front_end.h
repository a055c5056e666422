#pragma once
// The Win32 front end: the game thread, which owns the game window, runs its message
// loop and plays the game tick by tick from the keyboard.

#include <cstdint>

namespace tarblaze {

// Game thread body: class, sound, window, first game, message loop; never returns.
void gameThread(uintptr_t parameter);

// The next tick comes this many milliseconds from now, and so on at that period.
void restartTimer(int32_t intervalMs);

}  // namespace tarblaze
