#include "app/win32_front_end.h"

#include <windows.h>

#include "app/win32_threads.h"
#include "audio/game_sound.h"
#include "game/new_game.h"
#include "game/tick.h"
#include "game/win32_platform.h"
#include "ui/win32_info_panel.h"
#include "video/win32_window.h"

namespace tarblaze {

namespace {

bool isKeyHeld(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x80) != 0;
}

// The key state a tick sees does not change before its thread takes the next input
// message, so one read at its start serves the whole tick.
TickInput readTickInput(HWND window) {
    TickInput input;
    input.steerLeft = isKeyHeld(VK_LEFT);
    input.steerRight = isKeyHeld(VK_RIGHT);
    input.fire = isKeyHeld(VK_SPACE) || isKeyHeld('X');
    input.pause = GetActiveWindow() != window || isKeyHeld(VK_MENU);
    return input;
}

void CALLBACK gameTickProc(HWND window, UINT, UINT_PTR, DWORD) {
    gameTick(readTickInput(window));
    // The name entry that a finished game opens runs its own message loop, where the
    // game loop's idle repaint never comes; this keeps the end picture on the screen
    // instead of the game's last moment.
    InvalidateRect(window, nullptr, FALSE);
}

// The next tick comes this many milliseconds from now, and so on at that period.
void restartTimer(int32_t intervalMs) {
    setTickTimer(intervalMs, gameTickProc);
}

// Whole seconds of the performance counter (of the tick count where there is none).
uint32_t secondsOfClock() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER count{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 &&
        QueryPerformanceCounter(&count)) {
        return static_cast<uint32_t>(count.QuadPart / frequency.QuadPart);
    }
    return GetTickCount() / 1000;
}

}  // namespace

void gameThread(uintptr_t) {
    if (!registerGameWindowClass(requestNewGame)) {
        endProgram(0);
    }
    startSound();
    // Without a window nothing could ever end the game, and its mutex would keep
    // every later start out.
    if (!createGameWindow()) {
        endProgram(1);
    }

    setPlatform(&win32Platform(restartTimer));
    startFirstGame(secondsOfClock());

    MSG message;
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                EndDialog(infoPanelWindow.load(), 0);
                endProgram(static_cast<int>(message.wParam));
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            RedrawWindow(gameWindow, nullptr, nullptr, RDW_INVALIDATE);
            Sleep(10);
        }
    }
}

}  // namespace tarblaze
