#include "app/settings_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarblaze {
namespace {

// A front end whose names are none of the native game's: its own keys and pad buttons.
const BindingNames browserNames{
    [](std::string_view name) { return name == "ArrowLeft" || name == "KeyZ"; },
    [](std::string_view name) { return name == "south" || name == "east"; },
};

TEST(SettingsText, KeysAndButtonsBindOnlyByTheNamesTheFrontEndHandsIn) {
    const LoadedSettings loaded = parseSettings(
        "[keys]\nsteer left = ArrowLeft\nfire = Space\n[buttons]\nfire = south\nfire = a\n",
        "prefs", browserNames);
    const auto fire = static_cast<size_t>(Action::fire);
    const auto steerLeft = static_cast<size_t>(Action::steerLeft);
    EXPECT_EQ(loaded.settings.keys[steerLeft], std::vector<std::string>{"ArrowLeft"});
    // "Space" is unknown to this front end: the first valid line replaces nothing, so
    // the default stays.
    EXPECT_EQ(loaded.settings.keys[fire], defaultSettings().keys[fire]);
    EXPECT_EQ(loaded.settings.buttons[fire], std::vector<std::string>{"south"});
    EXPECT_EQ(loaded.warnings, (std::vector<std::string>{
                                   "prefs:3: unknown key \"Space\" for fire; ignored",
                                   "prefs:6: unknown button \"a\" for fire; ignored",
                               }));
}

const BindingNames anyName{[](std::string_view) { return true; },
                           [](std::string_view) { return true; }};

size_t index(Action action) {
    return static_cast<size_t>(action);
}

// A key bound to several actions would do them all at each press: the first line that
// binds it keeps it, each later one is a warning naming the file and the line.
TEST(SettingsText, AKeyBoundToSeveralActionsKeepsItsFirstBinding) {
    const LoadedSettings loaded = parseSettings(
        "[keys]\nfire = Q\nnew game = Q\nhelp = q\nmute = Q\npause = Q\n"
        "new game = F2\n[buttons]\nfire = y\nnew game = y\n",
        "prefs", anyName);
    EXPECT_EQ(loaded.settings.keys[index(Action::fire)], std::vector<std::string>{"Q"});
    EXPECT_EQ(loaded.settings.keys[index(Action::newGame)], std::vector<std::string>{"F2"});
    // Lines that were ignored name no action: those keep their defaults.
    for (Action kept : {Action::help, Action::mute, Action::pause}) {
        EXPECT_EQ(loaded.settings.keys[index(kept)], defaultSettings().keys[index(kept)])
            << actionName(kept);
    }
    EXPECT_EQ(loaded.settings.buttons[index(Action::fire)], std::vector<std::string>{"y"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::newGame)],
              defaultSettings().buttons[index(Action::newGame)]);
    EXPECT_EQ(loaded.warnings,
              (std::vector<std::string>{
                  "prefs:3: key \"Q\" is bound to fire on line 2; ignored for new game",
                  "prefs:4: key \"q\" is bound to fire on line 2; ignored for help",
                  "prefs:5: key \"Q\" is bound to fire on line 2; ignored for mute",
                  "prefs:6: key \"Q\" is bound to fire on line 2; ignored for pause",
                  "prefs:10: button \"y\" is bound to fire on line 9; ignored for new game",
              }));
}

// A key the file binds leaves the default binding of an action the file does not name,
// as the game's own rebinding moves a key: it is never bound twice.
TEST(SettingsText, AKeyTheFileBindsIsTakenFromTheDefaults) {
    const LoadedSettings loaded =
        parseSettings("[keys]\nnew game = Space\n[buttons]\nhelp = a\n", "prefs", anyName);
    EXPECT_EQ(loaded.settings.keys[index(Action::newGame)], std::vector<std::string>{"Space"});
    EXPECT_EQ(loaded.settings.keys[index(Action::fire)], std::vector<std::string>{"X"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::help)], std::vector<std::string>{"a"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::fire)], std::vector<std::string>{"b"});
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SettingsText, WrittenSettingsReadBackTheSame) {
    Settings changed = defaultSettings();
    changed.scale = 3;
    changed.fullscreen = true;
    changed.musicVolume = 40;
    changed.effectsVolume = 0;
    changed.mute = true;
    changed.keys[static_cast<size_t>(Action::fire)] = {"KeyZ"};
    changed.keys[static_cast<size_t>(Action::help)] = {};
    changed.buttons[static_cast<size_t>(Action::pause)] = {"east", "south"};
    const LoadedSettings loaded = parseSettings(formatSettings(changed), "prefs", anyName);
    EXPECT_EQ(loaded.settings, changed);
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SettingsText, EveryActionHasANameOfItsOwn) {
    std::set<std::string_view> names;
    for (size_t action = 0; action < actionCount; ++action) {
        names.insert(actionName(static_cast<Action>(action)));
    }
    EXPECT_EQ(names.size(), actionCount);
    EXPECT_EQ(actionName(Action::fullscreen), "fullscreen");
}

}  // namespace
}  // namespace tarblaze
