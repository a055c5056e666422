/*
 * Picks the game's data and config folders from the environment, falling back step by step: the
 * XDG variable, then $HOME, then the user database. Paths are only put together here; nothing is
 * created.
 */
#include "native/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tarblaze {

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) {
        return home;
    }
    // The entry lies in storage that a later getpwuid may overwrite, so its path is returned as a
    // copy.
    const passwd* user = getpwuid(getuid());
    return user != nullptr && isAbsolute(user->pw_dir) ? user->pw_dir : "";
}

// The folder with its trailing separators taken off ("/" becomes "").
std::string withoutTrailingSeparators(std::string folder) {
    // So "/data/" and "/data" give the same folder, and "/" leads to "/tarblaze", not
    // "//tarblaze".
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string gameFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    if (isAbsolute(base)) {
        return withoutTrailingSeparators(base) + "/tarblaze";
    }
    const std::string home = homeFolder();
    return home.empty() ? "" : withoutTrailingSeparators(home) + underHome + "/tarblaze";
}

}  // namespace

std::string userDataFolder() {
    return gameFolder("XDG_DATA_HOME", "/.local/share");
}

std::string userConfigFolder() {
    return gameFolder("XDG_CONFIG_HOME", "/.config");
}

}  // namespace tarblaze
