#pragma once
// The pictures that dialog templates put into static controls.

#include <windows.h>

namespace tarblaze {

// Takes the picture out of the dialog's static control and frees it. A static control
// keeps the bitmap that its template loaded when it is destroyed, so without this
// every opening of the dialog would leave one more picture in memory. Call it when the
// dialog is destroyed.
void releaseDialogPicture(HWND dialog, int controlId);

}  // namespace tarblaze
