#pragma once
// The browser's keys under the names the settings file binds (the native game's names:
// "Left", "Space", "X", "-"), so that one settings text serves both games.

#include <cstdint>
#include <string_view>

#include "app/settings_text.h"

namespace tarblaze {

// The settings name of a key as its label reads (KeyboardEvent.key: "m" gives "M" where
// the layout puts it, as the native game names keys), else by its KeyboardEvent.code
// ("ArrowLeft" gives "Left", "Digit1" gives "1" under a label "&", "NumpadSubtract" gives
// "Keypad -"); "" for a key the game does not bind.
std::string_view keyName(std::string_view code, std::string_view label);
// True for the names keyName gives.
bool isWebKeyName(std::string_view name);
// A number for the key, for the name entry's held keys; -1 for one not bound.
int32_t keyNumber(std::string_view name);

}  // namespace tarblaze

namespace tarblaze {

// The index in the Gamepad API's standard mapping of a controller button the settings
// name ("a", "start", "dpleft"); -1 for one that mapping lacks.
int32_t standardButtonIndex(std::string_view name);
// The settings' name of the standard mapping's button n; "" for one it does not name.
std::string_view standardButtonName(int32_t index);

}  // namespace tarblaze
