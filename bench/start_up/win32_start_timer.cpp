// Starts a program and prints the milliseconds until its window of the given class shows
// a picture at the middle of its client area: neither the white of an unpainted window
// nor the black of a cleared frame. Then ends the program and waits for it to go.
//
//     tarblaze_start_timer <window class> <program>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD giveUpMs = 20000;

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

bool showsAPicture(const char* windowClass) {
    HWND window = FindWindowA(windowClass, nullptr);
    if (window == nullptr || !IsWindowVisible(window)) {
        return false;
    }
    RECT client;
    GetClientRect(window, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &middle);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, middle.x, middle.y);
    ReleaseDC(nullptr, screen);
    return colour != CLR_INVALID && colour != RGB(255, 255, 255) && colour != RGB(0, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <window class> <program>\n", argv[0]);
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[2] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", argv[2]);
        return 1;
    }
    bool shown = false;
    while (!shown && millisecondsSince(start) < giveUpMs) {
        shown = showsAPicture(argv[1]);
        if (!shown) {
            Sleep(1);
        }
    }
    const double elapsed = millisecondsSince(start);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!shown) {
        std::fprintf(stderr, "no picture within %lu ms\n", giveUpMs);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
