#include "ui/win32_dialog_picture.h"

namespace tarblaze {

void releaseDialogPicture(HWND dialog, int controlId) {
    // Setting no picture hands back the one the control held, which is then ours alone.
    const auto picture = reinterpret_cast<HGDIOBJ>(
        SendDlgItemMessageA(dialog, controlId, STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (picture != nullptr) {
        DeleteObject(picture);
    }
}

}  // namespace tarblaze
