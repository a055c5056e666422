#pragma once
// The game window, its message loop and the tick timer.

#include <windows.h>

#include <cstdint>

namespace tarblaze {

// Written once by the game thread before the info panel thread starts.
extern HWND gameWindow;

// Posted to gameWindow by the info panel: the New Game command.
inline constexpr UINT newGameMessage = WM_APP + 1;

// Game thread body: class, sound, window, first game, message loop; never returns.
void gameThread(uintptr_t parameter);

// Kills the tick timer if one is set and sets timer 200 again with this period.
void restartTimer(int32_t intervalMs);

}  // namespace tarblaze
