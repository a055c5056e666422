// The process entry: start-up on the main thread, which then only waits for the
// game thread; the game thread ends the process.

#include <windows.h>

#include <commctrl.h>

#include "app/data_files.h"
#include "app/folders.h"
#include "app/win32_exe_folder.h"
#include "app/win32_front_end.h"
#include "app/win32_instance.h"
#include "app/win32_threads.h"
#include "ui/win32_high_scores.h"

namespace tarblaze {
HINSTANCE instanceHandle = nullptr;
}  // namespace tarblaze

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tarblaze;
    instanceHandle = GetModuleHandleA(nullptr);
    InitCommonControls();

    // Held, never closed, until the process ends. Without a mutex at all the game
    // still runs, only unguarded.
    HANDLE singleInstance = CreateMutexA(nullptr, TRUE, "TARBLAZE_GAME_REL");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ReleaseMutex(singleInstance);
        CloseHandle(singleInstance);
        endProgram(0);
    }

    loadHighScores();
    setExeFolder(executableFolder());
    pluginFolder = exeFolder() + "\\dat\\";
    soundFolder = pluginFolder;
    removeDataFiles();
    writeDataFiles();

    gameThreadHandle = startThread(gameThread, 0);
    waitThread(gameThreadHandle);
    waitThread(panelThreadHandle);
    ExitProcess(0);
}
