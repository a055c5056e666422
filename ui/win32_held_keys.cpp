/*
 * Holds back input from virtual keys that were down when ignoreKeysHeldNow ran. keysDownNow takes
 * the first snapshot; heldKeysProc then drops messages of keys in the set and takes keys out on
 * release or regained focus, never adding one. The set lives on the heap, belongs to the subclass
 * and is freed with the window.
 */
#include "ui/win32_held_keys.h"

#include <commctrl.h>

#include <bitset>

namespace tarblaze {
namespace {

using HeldKeys = std::bitset<256>;

constexpr UINT_PTR heldKeysSubclass = 1;

HeldKeys keysDownNow() {
    BYTE state[256] = {};
    HeldKeys down;
    if (GetKeyboardState(state)) {
        for (size_t key = 0; key < down.size(); ++key) {
            // The high bit means down; the low bit is the toggle state of keys such as Caps Lock.
            down[key] = (state[key] & 0x80) != 0;
        }
    }
    return down;
}

int scanCodeKey(LPARAM lParam) {
    return static_cast<int>(MapVirtualKeyA((lParam >> 16) & 0xFF, MAPVK_VSC_TO_VK) & 0xFF);
}

LRESULT CALLBACK heldKeysProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    HeldKeys& held = *reinterpret_cast<HeldKeys*>(data);
    const size_t key = wParam & 0xFF;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (held[key]) {
                return 0;
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // The release is swallowed too, and the key's next press works normally.
            if (held[key]) {
                held.reset(key);
                return 0;
            }
            break;
        // The message loop makes characters from key-downs before the box sees those, so dropping
        // WM_KEYDOWN alone would still let a held Space type.
        case WM_CHAR:
        case WM_SYSCHAR:
            // A character carries the scan code of the key that made it.
            if (held[scanCodeKey(lParam)]) {
                return 0;
            }
            break;
        case WM_SETFOCUS:
            // Back from another window, which may have had a release: only the keys
            // still down stay out.
            held &= keysDownNow();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(box, heldKeysProc, heldKeysSubclass);
            delete &held;
            break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void ignoreKeysHeldNow(HWND textBox) {
    auto* held = new HeldKeys(keysDownNow());
    if (!SetWindowSubclass(textBox, heldKeysProc, heldKeysSubclass,
                           reinterpret_cast<DWORD_PTR>(held))) {
        // No subclass took the set over, so nothing else would free it.
        delete held;
    }
}

}  // namespace tarblaze
