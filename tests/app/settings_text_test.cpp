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

TEST(SettingsText, WrittenSettingsReadBackTheSame) {
    Settings changed = defaultSettings();
    changed.scale = 3;
    changed.fullscreen = true;
    changed.musicVolume = 40;
    changed.effectsVolume = 0;
    changed.mute = true;
    changed.pauseMusic = false;
    changed.windowSize = WindowSize{800, 1000};
    changed.windowPosition = WindowPosition{-20, 40};
    changed.keys[static_cast<size_t>(Action::fire)] = {"KeyZ"};
    changed.keys[static_cast<size_t>(Action::help)] = {};
    changed.buttons[static_cast<size_t>(Action::pause)] = {"east", "south"};
    const BindingNames anyName{[](std::string_view) { return true; },
                               [](std::string_view) { return true; }};
    const LoadedSettings loaded = parseSettings(formatSettings(changed), "prefs", anyName);
    EXPECT_EQ(loaded.settings, changed);
    EXPECT_TRUE(loaded.warnings.empty());
}

// The window's size and place, and whether the music pauses: their values, "auto", and
// what they refuse.
TEST(SettingsText, TheWindowsSizeAndPositionAndTheMusicsPause) {
    const BindingNames anyName{[](std::string_view) { return true; },
                               [](std::string_view) { return true; }};
    const Settings defaults = defaultSettings();
    EXPECT_EQ(defaults.windowSize, std::nullopt);
    EXPECT_EQ(defaults.windowPosition, std::nullopt);
    EXPECT_TRUE(defaults.pauseMusic);
    const LoadedSettings read = parseSettings(
        "[display]\nwindow size = 724x980\nwindow position = -5,30\n[sound]\npause music = "
        "false\n",
        "prefs", anyName);
    EXPECT_EQ(read.settings.windowSize, (WindowSize{724, 980}));
    EXPECT_EQ(read.settings.windowPosition, (WindowPosition{-5, 30}));
    EXPECT_FALSE(read.settings.pauseMusic);
    EXPECT_TRUE(read.warnings.empty());
    const LoadedSettings refused = parseSettings(
        "[display]\nwindow size = 0x980\nwindow position = 5;30\nwindow size = 20000x10\n"
        "window position = auto\n",
        "prefs", anyName);
    EXPECT_EQ(refused.settings.windowSize, std::nullopt);
    EXPECT_EQ(refused.settings.windowPosition, std::nullopt);
    EXPECT_EQ(refused.warnings.size(), 3u);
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
