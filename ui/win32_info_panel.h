#pragma once
// The info panel: dialog 1000 on a thread of its own.

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace tarblaze {

// The panel's dialog window; null until its WM_INITDIALOG, never cleared.
extern std::atomic<HWND> infoPanelWindow;

// Thread body: runs dialog 1000 modally without owner until EndDialog.
void infoPanelThread(uintptr_t parameter);

// Dialog procedure of the panel: its menu, the close message and hiding the game
// window while the panel is minimised.
INT_PTR CALLBACK infoPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tarblaze
