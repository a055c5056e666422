/*
 * Runs the help dialog by swapping the text of one control: the controls text goes in at the start
 * and button clicks replace it. No state is kept outside the dialog, so reopening it begins with
 * the controls text again.
 */
#include "ui/win32_help_dialog.h"

#include "ui/help_texts.h"
#include "ui/resource.h"
#include "ui/win32_dialog_picture.h"

namespace tarblaze {

INT_PTR CALLBACK helpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(dialog, IDC_HELP_TEXT, controlsText);
            return TRUE;
        case WM_ACTIVATE:
            // Gaining the focus would otherwise select the whole text.
            SendDlgItemMessageA(dialog, IDC_HELP_TEXT, EM_SETSEL, static_cast<WPARAM>(-1), 0);
            SetFocus(GetDlgItem(dialog, IDC_HELP_TEXT));
            return TRUE;
        case WM_COMMAND:
            // Only button clicks: Esc and Enter arrive as IDCANCEL and IDOK without a
            // control and leave the dialog open.
            if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
                switch (LOWORD(wParam)) {
                    case IDC_HELP_CONTACTS:
                        SetDlgItemTextA(dialog, IDC_HELP_TEXT, contactsText);
                        break;
                    case IDC_HELP_ABOUT:
                        SetDlgItemTextA(dialog, IDC_HELP_TEXT, creditsText);
                        break;
                    case IDC_HELP_CONTROLS:
                        SetDlgItemTextA(dialog, IDC_HELP_TEXT, controlsText);
                        break;
                }
            }
            return TRUE;
        // The default handling would turn a close request into an IDCANCEL command, which the
        // branch above ignores, so the dialog has to be ended here.
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        case WM_SIZE:
            return TRUE;
        // The child controls still exist during the parent's WM_DESTROY, so the picture can still
        // be fetched from its control; by WM_NCDESTROY they are gone.
        case WM_DESTROY:
            releaseDialogPicture(dialog, IDC_HELP_PICTURE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace tarblaze
