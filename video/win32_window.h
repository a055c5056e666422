#pragma once
// The game window: its class, its creation (which makes the FrameBuffer), its painting
// and the tick timer set on it.

#include <windows.h>

#include <cstdint>

namespace tarblaze {

// Written once by the game thread before the info panel thread starts.
extern HWND& gameWindow;

// Posted to gameWindow by the info panel: the New Game command.
inline constexpr UINT newGameMessage = WM_APP + 1;

// False when the class cannot be registered. The window calls onNewGame, on its own
// thread, for each newGameMessage.
bool registerGameWindowClass(void (*onNewGame)());
// Creates and shows gameWindow with a FrameBuffer of its client area's size; false
// when there is no window.
bool createGameWindow();

// Kills the tick timer if one is set and sets timer 200 again with this period; every
// expiry calls onTick.
void setTickTimer(int32_t intervalMs, TIMERPROC onTick);

}  // namespace tarblaze
