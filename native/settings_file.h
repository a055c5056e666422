#pragma once
// The native game's settings, kept in $XDG_CONFIG_HOME/tarblaze/settings.ini: an INI
// file with the sections [display], [sound], [keys] and [buttons]. A missing file gives
// the defaults; a damaged or out-of-range value gives that value's default and one
// warning line. The game writes the file only when the player changes a setting, and
// then changes only that setting's lines.

#include <functional>
#include <string>
#include <string_view>

#include "app/settings_text.h"

namespace tarblaze {

// True for the controller button names the native game accepts (SDL's names for them).
bool isButtonName(std::string_view name);

// Reads the file at path (see parseSettings). isKeyName tells which key names the front
// end can map, isButtonName above the buttons; a binding to any other name is a
// damaged value. At most 64 KiB of the file is read. A file that cannot be read whole,
// or that saveSettings would not replace (see whyNotReplaced), adds one warning saying so.
LoadedSettings loadSettings(const std::string& path,
                            const std::function<bool(std::string_view)>& isKeyName);

// Writes the settings to path, replacing the file whole (see replaceFile) and making its
// folder if needed. Of a file the player has, only the lines of the values that differ
// from what it holds (read with isKeyName, as loadSettings reads it) are rewritten, and
// every other line is kept; a new file gets every setting. False when it could not be
// written, and when a file is there that cannot be read whole, which is left as it is:
// its lines cannot be kept.
bool saveSettings(const std::string& path, const Settings& settings,
                  const std::function<bool(std::string_view)>& isKeyName);

// userConfigFolder() + "/settings.ini"; "" when there is no config folder.
std::string settingsFilePath();

}  // namespace tarblaze
