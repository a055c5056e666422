#pragma once
// A text box that opens while the player still holds keys from the game: those keys
// neither type nor move the caret until they have been let go once.

#include <windows.h>

namespace tarblaze {

// Takes the keys that are down now (the calling thread's key state) out of the box's
// input until each one's release.
void ignoreKeysHeldNow(HWND textBox);

}  // namespace tarblaze
