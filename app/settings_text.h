#pragma once
// The game's settings as text: an INI text with the sections [display], [sound], [keys],
// [buttons] and [online], read and written by every front end that keeps them. The key and button
// names, and the bindings a player starts with, are the front end's own, handed in. A
// damaged or out-of-range value gives that value's default and one warning line.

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
// fullscreen is the last: the count follows the enum.
inline constexpr size_t actionCount = static_cast<size_t>(Action::fullscreen) + 1;

// The action's name in the file: "steer left", "new game".
std::string_view actionName(Action action);

// The window as the player last left it, in the display's points.
struct WindowSize {
    int width = 0;  // 1 to 16384
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};
struct WindowPosition {
    int x = 0;  // -32768 to 32767
    int y = 0;
    bool operator==(const WindowPosition&) const = default;
};

// The online score table: nothing is sent until the player turns it on.
struct OnlineSettings {
    bool enabled = false;
    std::string server = "http://127.0.0.1:8080";  // scheme, host and port
    std::string name;                              // the last name a game was sent under
    bool operator==(const OnlineSettings&) const = default;
};

struct Settings {
    std::optional<int> scale;  // 1 to 4; empty: the largest that fits the display
    bool fullscreen = false;
    std::optional<WindowSize> windowSize;          // empty: the scale's size
    std::optional<WindowPosition> windowPosition;  // empty: in the middle of the display
    int musicVolume = 100;                         // 0 to 100
    int effectsVolume = 100;                       // 0 to 100
    bool mute = false;
    bool pauseMusic = true;  // the music pauses with the game
    // For each action (indexed by Action), the key names and the controller button names
    // that do it, as the front end names them. An empty list: nothing does it.
    std::array<std::vector<std::string>, actionCount> keys;
    std::array<std::vector<std::string>, actionCount> buttons;
    OnlineSettings online;

    bool operator==(const Settings&) const = default;
};

struct LoadedSettings {
    Settings settings;
    std::vector<std::string> warnings;  // one line each, for standard error
};

// What a front end brings to its settings: what a player starts with, and the key and
// button names it can bind, which the text's [keys] and [buttons] may use.
struct SettingsVocabulary {
    Settings defaults;
    std::function<bool(std::string_view)> isKeyName;
    std::function<bool(std::string_view)> isButtonName;
};

// Reads settings text; source names it in the warnings ("source:line: problem"). At most
// 20 warnings are listed, then one line counts the rest. Empty text gives the defaults.
LoadedSettings parseSettings(std::string_view text, const std::string& source,
                             const SettingsVocabulary& vocabulary);

// What a player starts with, in the key and button names both added front ends use:
// Left/Right steer, Space or X fires, P or Escape pauses, F2 new game, F1 help, H high
// scores, M mute, minus and equals the volume, F11 fullscreen; on a controller the d-pad
// steers, A or B fires, Start pauses, Back starts a new game.
Settings defaultSettings();

// Every setting as text that parseSettings reads back the same.
std::string formatSettings(const Settings& settings);

}  // namespace tarblaze
