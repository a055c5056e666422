#pragma once
// Where the native game keeps the player's files, by the XDG base-directory rules.

#include <string>

namespace tarblaze {

// $XDG_DATA_HOME/tarblaze, or $HOME/.local/share/tarblaze when the variable is unset,
// empty or not an absolute path (the rules say to ignore a relative one). The home
// folder comes from the user database when $HOME is unusable too; "" when no absolute
// folder is known at all, and then nothing is saved. The folder may not exist yet.
std::string userDataFolder();

// The same for settings: $XDG_CONFIG_HOME/tarblaze, or $HOME/.config/tarblaze.
std::string userConfigFolder();

}  // namespace tarblaze
