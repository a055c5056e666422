/*
 * Registers and creates the one game window and answers its messages. The class must be registered
 * first, because creation finds it by name. WM_CREATE arrives while CreateWindowExA is still
 * running, so the FrameBuffer and the bitmap header that describes it exist before the first
 * paint. Each paint then copies the FrameBuffer to the client area. The handle, header, timer id
 * and new-game callback share one struct.
 */
#include "video/win32_window.h"

#include "ui/resource.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

constexpr char windowClassName[] = "Tar_Blaze";
constexpr char windowTitle[] = "Tarblaze : Game Window";
constexpr DWORD windowExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
// The extra 0x1000 is a class-specific bit that this class does not use.
constexpr DWORD windowStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | 0x1000;
constexpr int windowWidth = 256;
constexpr int windowHeight = 512;
constexpr UINT_PTR tickTimer = 200;

struct GameWindow {
    HWND handle = nullptr;
    // The FrameBuffer as a top-down 32-bit bitmap, for the painting.
    BITMAPV4HEADER frameHeader{};
    UINT_PTR timerId = 0;  // 0 while no tick timer is set
    void (*onNewGame)() = nullptr;
};

GameWindow window;

// window.handle is still null while this runs, so the handle has to come from the message.
LRESULT onCreate(HWND handle) {
    RECT client{};
    GetClientRect(handle, &client);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height; the
    // caption and frame make them less than 256 and 512.
    setupFrameBuffer(client.right, client.bottom);
    BITMAPV4HEADER& header = window.frameHeader;
    header = {};
    header.bV4Size = sizeof header;
    header.bV4Width = client.right;
    header.bV4Height = -client.bottom;  // top row first
    header.bV4Planes = 1;
    header.bV4BitCount = 32;
    header.bV4V4Compression = BI_RGB;
    return 0;
}

LRESULT onPaint(HWND handle) {
    PAINTSTRUCT paint{};
    // BeginPaint also marks the window as painted; without it Windows would go on sending
    // WM_PAINT.
    HDC deviceContext = BeginPaint(handle, &paint);
    RECT client{};
    GetClientRect(handle, &client);
    StretchDIBits(deviceContext, 0, 0, client.right, client.bottom, 0, 0, client.right,
                  client.bottom, frameBufferPixels(),
                  reinterpret_cast<BITMAPINFO*>(&window.frameHeader), DIB_RGB_COLORS, SRCCOPY);
    EndPaint(handle, &paint);
    return 0;
}

LRESULT onDestroy() {
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK gameWindowProc(HWND handle, UINT messageId, WPARAM wParam, LPARAM lParam) {
    switch (messageId) {
        case WM_CREATE:
            return onCreate(handle);
        case WM_DESTROY:
            return onDestroy();
        case WM_PAINT:
            return onPaint(handle);
        case newGameMessage:
            // Called without a null check, so registerGameWindowClass must be given a function.
            window.onNewGame();
            return 0;
    }
    return DefWindowProcA(handle, messageId, wParam, lParam);
}

}  // namespace

HWND& gameWindow = window.handle;

bool registerGameWindowClass(void (*onNewGame)()) {
    window.onNewGame = onNewGame;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = gameWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_TARBLAZE));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = windowClassName;
    return RegisterClassA(&windowClass) != 0;
}

bool createGameWindow() {
    window.handle = CreateWindowExA(windowExStyle, windowClassName, windowTitle, windowStyle,
                                    CW_USEDEFAULT, CW_USEDEFAULT, windowWidth, windowHeight,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window.handle == nullptr) {
        return false;
    }
    ShowWindow(window.handle, SW_SHOWNORMAL);
    // Sends WM_PAINT straight away instead of leaving it until the message queue is empty.
    UpdateWindow(window.handle);
    return true;
}

void setTickTimer(int32_t intervalMs, TIMERPROC onTick) {
    if (window.timerId != 0) {
        KillTimer(window.handle, window.timerId);
    }
    // With a callback given, DispatchMessage calls onTick and the window procedure sees no
    // WM_TIMER. A failed SetTimer returns 0, which leaves timerId saying that no timer is set.
    window.timerId = SetTimer(window.handle, tickTimer, static_cast<UINT>(intervalMs), onTick);
}

}  // namespace tarblaze
