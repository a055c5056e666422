#include "app/settings_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarblaze {
namespace {

constexpr auto fire = static_cast<size_t>(Action::fire);
constexpr auto steerLeft = static_cast<size_t>(Action::steerLeft);

// A front end whose names are none of the native game's: its own keys, pad buttons and
// starting bindings.
SettingsVocabulary browserVocabulary() {
    SettingsVocabulary vocabulary;
    vocabulary.defaults.keys[fire] = {"KeyZ"};
    vocabulary.defaults.buttons[fire] = {"east"};
    vocabulary.isKeyName = [](std::string_view name) {
        return name == "ArrowLeft" || name == "KeyZ";
    };
    vocabulary.isButtonName = [](std::string_view name) {
        return name == "south" || name == "east";
    };
    return vocabulary;
}

TEST(SettingsText, EmptyTextGivesTheFrontEndsOwnBindings) {
    const LoadedSettings loaded = parseSettings("", "prefs", browserVocabulary());
    EXPECT_EQ(loaded.settings, browserVocabulary().defaults);
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SettingsText, KeysAndButtonsBindOnlyByTheNamesTheFrontEndHandsIn) {
    const LoadedSettings loaded = parseSettings(
        "[keys]\nsteer left = ArrowLeft\nfire = Space\n[buttons]\nfire = south\nfire = a\n",
        "prefs", browserVocabulary());
    EXPECT_EQ(loaded.settings.keys[steerLeft], std::vector<std::string>{"ArrowLeft"});
    // "Space" is no key of this front end: the line is ignored and the default stays.
    EXPECT_EQ(loaded.settings.keys[fire], std::vector<std::string>{"KeyZ"});
    EXPECT_EQ(loaded.settings.buttons[fire], std::vector<std::string>{"south"});
    EXPECT_EQ(loaded.warnings, (std::vector<std::string>{
                                   "prefs:3: unknown key \"Space\" for fire; ignored",
                                   "prefs:6: unknown button \"a\" for fire; ignored",
                               }));
}

// Editors on Windows start a UTF-8 file with a byte-order mark: it is no part of the
// first line.
TEST(SettingsText, AByteOrderMarkBeforeTheFirstSectionIsSkipped) {
    for (const std::string first : {"[keys]\n", "  [keys]\r\n", "\n[keys]\n"}) {
        const LoadedSettings loaded = parseSettings(
            "\xEF\xBB\xBF" + first + "steer left = ArrowLeft\n", "prefs", browserVocabulary());
        EXPECT_TRUE(loaded.warnings.empty()) << testing::PrintToString(loaded.warnings);
        EXPECT_EQ(loaded.settings.keys[steerLeft], std::vector<std::string>{"ArrowLeft"});
    }
    // Only at the very start: elsewhere the bytes are the line's own.
    const LoadedSettings later =
        parseSettings("[keys]\n\xEF\xBB\xBF[sound]\nmute = true\n", "prefs", browserVocabulary());
    EXPECT_FALSE(later.settings.mute);
    EXPECT_FALSE(later.warnings.empty());
}

// A front end that takes every name, with two keys and two buttons for fire.
SettingsVocabulary anyNameVocabulary() {
    SettingsVocabulary vocabulary;
    vocabulary.defaults.keys[fire] = {"Space", "X"};
    vocabulary.defaults.keys[static_cast<size_t>(Action::pause)] = {"P", "Escape"};
    vocabulary.defaults.keys[static_cast<size_t>(Action::newGame)] = {"F2"};
    vocabulary.defaults.keys[static_cast<size_t>(Action::help)] = {"F1"};
    vocabulary.defaults.keys[static_cast<size_t>(Action::mute)] = {"M"};
    vocabulary.defaults.buttons[fire] = {"a", "b"};
    vocabulary.defaults.buttons[static_cast<size_t>(Action::newGame)] = {"back"};
    vocabulary.isKeyName = [](std::string_view) { return true; };
    vocabulary.isButtonName = [](std::string_view) { return true; };
    return vocabulary;
}

size_t index(Action action) {
    return static_cast<size_t>(action);
}

// A key bound to several actions would do them all at each press: the first line that
// binds it keeps it, each later one is a warning naming the file and the line.
TEST(SettingsText, AKeyBoundToSeveralActionsKeepsItsFirstBinding) {
    const LoadedSettings loaded = parseSettings(
        "[keys]\nfire = Q\nnew game = Q\nhelp = q\nmute = Q\npause = Q\n"
        "new game = F2\n[buttons]\nfire = y\nnew game = y\n",
        "prefs", anyNameVocabulary());
    EXPECT_EQ(loaded.settings.keys[index(Action::fire)], std::vector<std::string>{"Q"});
    EXPECT_EQ(loaded.settings.keys[index(Action::newGame)], std::vector<std::string>{"F2"});
    // Lines that were ignored name no action: those keep their defaults.
    for (Action kept : {Action::help, Action::mute, Action::pause}) {
        EXPECT_EQ(loaded.settings.keys[index(kept)], anyNameVocabulary().defaults.keys[index(kept)])
            << actionName(kept);
    }
    EXPECT_EQ(loaded.settings.buttons[index(Action::fire)], std::vector<std::string>{"y"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::newGame)],
              anyNameVocabulary().defaults.buttons[index(Action::newGame)]);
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
    const LoadedSettings loaded = parseSettings("[keys]\nnew game = Space\n[buttons]\nhelp = a\n",
                                                "prefs", anyNameVocabulary());
    EXPECT_EQ(loaded.settings.keys[index(Action::newGame)], std::vector<std::string>{"Space"});
    EXPECT_EQ(loaded.settings.keys[index(Action::fire)], std::vector<std::string>{"X"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::help)], std::vector<std::string>{"a"});
    EXPECT_EQ(loaded.settings.buttons[index(Action::fire)], std::vector<std::string>{"b"});
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SettingsText, WrittenSettingsReadBackTheSame) {
    Settings changed = browserVocabulary().defaults;
    changed.scale = 3;
    changed.fullscreen = true;
    changed.musicVolume = 40;
    changed.effectsVolume = 0;
    changed.mute = true;
    changed.pauseMusic = false;
    changed.windowSize = WindowSize{800, 1000};
    changed.windowPosition = WindowPosition{-20, 40};
    changed.keys[fire] = {"KeyZ", "ArrowLeft"};
    changed.keys[static_cast<size_t>(Action::help)] = {};
    // Fire's button moves to pause: a button is never bound twice.
    changed.buttons[fire] = {};
    changed.buttons[static_cast<size_t>(Action::pause)] = {"east", "south"};
    changed.online = {true, "https://scores.example:8443", "Ada L"};
    const LoadedSettings loaded =
        parseSettings(formatSettings(changed), "prefs", browserVocabulary());
    EXPECT_EQ(loaded.settings, changed);
    EXPECT_TRUE(loaded.warnings.empty());
}

// The window's size and place, and whether the music pauses: their values, "auto", and
// what they refuse.
TEST(SettingsText, TheWindowsSizeAndPositionAndTheMusicsPause) {
    const Settings defaults = browserVocabulary().defaults;
    EXPECT_EQ(defaults.windowSize, std::nullopt);
    EXPECT_EQ(defaults.windowPosition, std::nullopt);
    EXPECT_TRUE(defaults.pauseMusic);
    const LoadedSettings read = parseSettings(
        "[display]\nwindow size = 724x980\nwindow position = -5,30\n[sound]\npause music = "
        "false\n",
        "prefs", browserVocabulary());
    EXPECT_EQ(read.settings.windowSize, (WindowSize{724, 980}));
    EXPECT_EQ(read.settings.windowPosition, (WindowPosition{-5, 30}));
    EXPECT_FALSE(read.settings.pauseMusic);
    EXPECT_TRUE(read.warnings.empty());
    const LoadedSettings refused = parseSettings(
        "[display]\nwindow size = 0x980\nwindow position = 5;30\nwindow size = 20000x10\n"
        "window position = auto\n",
        "prefs", browserVocabulary());
    EXPECT_EQ(refused.settings.windowSize, std::nullopt);
    EXPECT_EQ(refused.settings.windowPosition, std::nullopt);
    EXPECT_EQ(refused.warnings.size(), 3u);
}

// Online scores stay off until the text turns them on; only a web address is a server.
TEST(SettingsText, OnlineScoresAreOffUntilTurnedOn) {
    EXPECT_FALSE(browserVocabulary().defaults.online.enabled);
    EXPECT_FALSE(parseSettings("", "prefs", browserVocabulary()).settings.online.enabled);
    const LoadedSettings read = parseSettings(
        "[online]\nenabled = yes\nserver = ftp://host\nname = Bo\n", "prefs", browserVocabulary());
    EXPECT_TRUE(read.settings.online.enabled);
    EXPECT_EQ(read.settings.online.server, OnlineSettings{}.server);
    EXPECT_EQ(read.settings.online.name, "Bo");
    EXPECT_EQ(read.warnings.size(), 1u);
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
