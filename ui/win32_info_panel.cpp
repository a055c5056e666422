#include "ui/win32_info_panel.h"

#include "app/win32_instance.h"
#include "game/game_state.h"
#include "ui/resource.h"
#include "ui/win32_help_dialog.h"
#include "ui/win32_high_scores.h"
#include "video/win32_window.h"

namespace tarblaze {

std::atomic<HWND> infoPanelWindow{nullptr};

void infoPanelThread(uintptr_t) {
    DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_INFO_PANEL), nullptr, infoPanelDialogProc,
                    0);
}

INT_PTR CALLBACK infoPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            infoPanelWindow = dialog;
            // Set on the dialog class, so every dialog opened later shows the icon too.
            SetClassLongA(dialog, GCL_HICON,
                          static_cast<LONG>(reinterpret_cast<LONG_PTR>(
                              LoadIconA(instanceHandle, MAKEINTRESOURCEA(IDI_TARBLAZE)))));
            applyDamage(0);  // shows the current lives and health at once
            return TRUE;
        case WM_COMMAND:
            // Menu commands only: Esc and Enter (IDCANCEL, IDOK) must not close the panel.
            if (lParam == 0 && HIWORD(wParam) == 0) {
                switch (LOWORD(wParam)) {
                    case IDM_NEW_GAME:
                        // The game thread owns the game state and the timer; it runs the
                        // sequence between two ticks. Never wait for it here: the tick
                        // waits for this thread whenever it writes into the panel.
                        PostMessageA(gameWindow, newGameMessage, 0, 0);
                        break;
                    case IDM_HELP:
                        DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_HELP), dialog,
                                        helpDialogProc, 0);
                        break;
                    case IDM_HIGH_SCORES:
                        DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_HIGH_SCORES), dialog,
                                        highScoresDialogProc, 0);
                        break;
                }
            }
            return TRUE;
        case WM_CLOSE: {
            // The box's own message loop keeps handling the panel's messages, so each
            // further close request would open a box inside the last one until the
            // thread's stack ran out. Only the panel thread touches this.
            static bool closeMessageShown = false;
            if (!closeMessageShown) {
                closeMessageShown = true;
                MessageBoxA(dialog, "Close by clicking [x] on 'Tarblaze : Game Window'",
                            "Tar_Blaze", MB_OK);
                closeMessageShown = false;
            }
            return TRUE;
        }
        case WM_SIZE:
            if (IsIconic(dialog)) {
                ShowWindow(gameWindow, SW_HIDE);
            } else {
                SetFocus(gameWindow);
                ShowWindow(gameWindow, SW_SHOWDEFAULT);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace tarblaze
