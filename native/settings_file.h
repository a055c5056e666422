#pragma once
// The native game's settings, kept in $XDG_CONFIG_HOME/tarblaze/settings.ini: an INI
// file with the sections [display], [sound], [keys] and [buttons]. A missing file gives
// the defaults; a damaged or out-of-range value gives that value's default and one
// warning line. The game writes the file only when the player changes a setting.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze {

// What a key or a controller button can be bound to. Holding Alt, Ctrl+1 to Ctrl+4 and
// Alt+Enter are built in; the left stick always steers.
enum class Action {
    steerLeft,
    steerRight,
    fire,
    pause,  // toggles the pause
    newGame,
    help,
    highScores,
    mute,
    volumeDown,
    volumeUp,
    fullscreen,  // toggles fullscreen
};
inline constexpr size_t actionCount = 11;

// The action's name in the file: "steer left", "new game".
std::string_view actionName(Action action);

struct Settings {
    std::optional<int> scale;  // 1 to 4; empty: the largest that fits the display
    bool fullscreen = false;
    int musicVolume = 100;    // 0 to 100
    int effectsVolume = 100;  // 0 to 100
    bool mute = false;
    // For each action (indexed by Action), the key names ("Left", "Space", "X",
    // "Escape": names that SDL's key-name lookup knows) and the controller button names
    // ("a", "b", "start", "back", "dpleft") that do it. An empty list: nothing does it.
    std::array<std::vector<std::string>, actionCount> keys;
    std::array<std::vector<std::string>, actionCount> buttons;

    bool operator==(const Settings&) const = default;
};

// Left/Right steer, Space or X fires, P or Escape pauses, F2 new game, F1 help, H high
// scores, M mute, minus and equals the volume, F11 fullscreen; on a controller the d-pad
// steers, A or B fires, Start pauses, Back starts a new game.
Settings defaultSettings();

// True for the controller button names the file accepts (SDL's names for them).
bool isButtonName(std::string_view name);

struct LoadedSettings {
    Settings settings;
    std::vector<std::string> warnings;  // one line each, for standard error
};

// Reads the file at path. isKeyName tells which key names the front end can map; a
// binding to any other name is a damaged value. At most 64 KiB of the file is read.
LoadedSettings loadSettings(const std::string& path,
                            const std::function<bool(std::string_view)>& isKeyName);

// Writes every setting to path, replacing the file whole (see replaceFile) and making
// its folder if needed. False when it could not be written.
bool saveSettings(const std::string& path, const Settings& settings);

// userConfigFolder() + "/settings.ini"; "" when there is no config folder.
std::string settingsFilePath();

}  // namespace tarblaze
