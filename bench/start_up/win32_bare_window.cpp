// The least a program like the game must do before its first picture: open the wave-out
// device in the game's format with three buffers queued, and open a window of the
// game's size and kind that paints a grey picture. Closing the window ends it.

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int buffers = 3;
constexpr int framesPerBuffer = 2048;

// As the game's output plug-in does: the first device that takes the format, with an
// event that the device sets as each buffer ends.
void openWaveOut() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 48000;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 48000 * 4;
    HANDLE bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    const UINT devices = waveOutGetNumDevs();
    for (UINT d = 0; d < devices && device == nullptr; ++d) {
        if (waveOutOpen(&device, d, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                        CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            device = nullptr;
        }
    }
    if (device == nullptr) {
        return;
    }
    static std::vector<int16_t> silence(buffers * framesPerBuffer * 2, 0);
    static WAVEHDR headers[buffers] = {};
    for (int i = 0; i < buffers; ++i) {
        headers[i].lpData = reinterpret_cast<LPSTR>(silence.data() + i * framesPerBuffer * 2);
        headers[i].dwBufferLength = framesPerBuffer * 4;
        waveOutPrepareHeader(device, &headers[i], sizeof headers[i]);
        waveOutWrite(device, &headers[i], sizeof headers[i]);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            HBRUSH grey = CreateSolidBrush(RGB(0x59, 0x53, 0x51));
            FillRect(dc, &client, grey);
            DeleteObject(grey);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    openWaveOut();
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "Tarblaze_Bare";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Tarblaze_Bare", "Bare window",
                                  WS_VISIBLE | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 256, 512, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
