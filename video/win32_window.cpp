#include "video/win32_window.h"

#include "app/win32_threads.h"
#include "audio/game_sound.h"
#include "game/explosions.h"
#include "game/new_game.h"
#include "game/random.h"
#include "game/tick.h"
#include "game/win32_platform.h"
#include "ui/resource.h"
#include "ui/win32_info_panel.h"
#include "video/renderer.h"

namespace tarblaze {

HWND gameWindow = nullptr;

namespace {

constexpr char windowClassName[] = "Tar_Blaze";
constexpr char windowTitle[] = "Tarblaze : Game Window";
constexpr DWORD windowExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
// The extra 0x1000 is a class-specific bit that this class does not use.
constexpr DWORD windowStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | 0x1000;
constexpr int windowWidth = 256;
constexpr int windowHeight = 512;
constexpr UINT_PTR tickTimer = 200;

BITMAPV4HEADER frameHeader;
UINT_PTR timerId = 0;
MSG message;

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

LRESULT onCreate(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    setupFrameBuffer(client.right, client.bottom);
    frameHeader = {};
    frameHeader.bV4Size = sizeof frameHeader;
    frameHeader.bV4Width = client.right;
    frameHeader.bV4Height = -client.bottom;  // top row first
    frameHeader.bV4Planes = 1;
    frameHeader.bV4BitCount = 32;
    frameHeader.bV4V4Compression = BI_RGB;
    return 0;
}

LRESULT onPaint(HWND window) {
    PAINTSTRUCT paint{};
    HDC deviceContext = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    StretchDIBits(deviceContext, 0, 0, client.right, client.bottom, 0, 0, client.right,
                  client.bottom, frameBufferPixels(), reinterpret_cast<BITMAPINFO*>(&frameHeader),
                  DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
}

LRESULT onDestroy() {
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK gameWindowProc(HWND window, UINT messageId, WPARAM wParam, LPARAM lParam) {
    switch (messageId) {
        case WM_CREATE:
            return onCreate(window);
        case WM_DESTROY:
            return onDestroy();
        case WM_PAINT:
            return onPaint(window);
        case newGameMessage:
            requestNewGame();
            return 0;
    }
    return DefWindowProcA(window, messageId, wParam, lParam);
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
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = gameWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_TARBLAZE));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassA(&windowClass)) {
        endProgram(0);
    }

    startSound();
    gameWindow = CreateWindowExA(windowExStyle, windowClassName, windowTitle, windowStyle,
                                 CW_USEDEFAULT, CW_USEDEFAULT, windowWidth, windowHeight, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    // Without a window nothing could ever end the game, and its mutex would keep
    // every later start out.
    if (!gameWindow) {
        endProgram(1);
    }
    ShowWindow(gameWindow, SW_SHOWNORMAL);
    UpdateWindow(gameWindow);

    seedRandom(secondsOfClock());
    loadExplosionFrames();
    setPlatform(&win32Platform());
    newGame();
    clearFrameBuffer();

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

void restartTimer(int32_t intervalMs) {
    if (timerId != 0) {
        KillTimer(gameWindow, timerId);
    }
    timerId = SetTimer(gameWindow, tickTimer, static_cast<UINT>(intervalMs), gameTickProc);
}

}  // namespace tarblaze
