#pragma once
// The help dialog 1100: a picture above a read-only box with one of three texts.

#include <windows.h>

namespace tarblaze {

// Opens with the controls text; About, Contacts and Help switch the text.
INT_PTR CALLBACK helpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tarblaze
