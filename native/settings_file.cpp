#include "native/settings_file.h"

#include <algorithm>
#include <iterator>

#include "native/user_files.h"
#include "native/xdg_folders.h"

namespace tarblaze {

namespace {

constexpr size_t maxSettingsBytes = 64 * 1024;

// SDL's names for the controller buttons.
constexpr std::string_view buttonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};

}  // namespace

Settings defaultSettings() {
    Settings settings;
    const auto bind = [&settings](Action action, std::vector<std::string> keys,
                                  std::vector<std::string> buttons) {
        settings.keys[static_cast<size_t>(action)] = std::move(keys);
        settings.buttons[static_cast<size_t>(action)] = std::move(buttons);
    };
    bind(Action::steerLeft, {"Left"}, {"dpleft"});
    bind(Action::steerRight, {"Right"}, {"dpright"});
    bind(Action::fire, {"Space", "X"}, {"a", "b"});
    bind(Action::pause, {"P", "Escape"}, {"start"});
    bind(Action::newGame, {"F2"}, {"back"});
    bind(Action::help, {"F1"}, {});
    bind(Action::highScores, {"H"}, {});
    bind(Action::mute, {"M"}, {});
    bind(Action::volumeDown, {"-"}, {});
    bind(Action::volumeUp, {"="}, {});
    bind(Action::fullscreen, {"F11"}, {});
    return settings;
}

bool isButtonName(std::string_view name) {
    return std::find(std::begin(buttonNames), std::end(buttonNames), name) != std::end(buttonNames);
}

LoadedSettings loadSettings(const std::string& path,
                            const std::function<bool(std::string_view)>& isKeyName) {
    const SettingsVocabulary vocabulary{defaultSettings(), isKeyName, isButtonName};
    UserFile file = readUserFile(path, maxSettingsBytes);
    switch (file.state) {
        case UserFile::State::missing:
            return parseSettings({}, path, vocabulary);
        case UserFile::State::unreadable: {
            LoadedSettings loaded = parseSettings({}, path, vocabulary);
            loaded.warnings.push_back(path + ": cannot be read; using the defaults");
            return loaded;
        }
        case UserFile::State::tooLarge: {
            // Its cut last line would read as a wrong value.
            file.bytes.resize(file.bytes.rfind('\n') + 1);
            LoadedSettings loaded = parseSettings(file.bytes, path, vocabulary);
            loaded.warnings.push_back(path + ": is larger than 64 KiB; only its start is read");
            return loaded;
        }
        case UserFile::State::whole:
            break;
    }
    return parseSettings(file.bytes, path, vocabulary);
}

bool saveSettings(const std::string& path, const Settings& settings) {
    const size_t slash = path.rfind('/');
    return slash != std::string::npos && makeFolders(path.substr(0, slash)) &&
           replaceFile(path, formatSettings(settings));
}

std::string settingsFilePath() {
    const std::string folder = userConfigFolder();
    return folder.empty() ? "" : folder + "/settings.ini";
}

}  // namespace tarblaze
