/*
 * Checks how the player's settings are loaded from a text file and saved back to it, using real
 * files in a temporary folder. Most tests write some text, load it into a LoadedSettings, and
 * compare its settings and warnings with defaultSettings() plus the few values that should differ.
 * The saving tests then change a copy of the loaded settings, save it to the same path, and look
 * at the file's text, its kind or what a second load gives. The loader and the saver are both
 * given isKnownKey, which stands in for the front end's own knowledge of key names. Order matters
 * within a test, because a load or save works on whatever the step before left at that path.
 */
#include "native/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scoped_variable.h"
#include "tests/support/scratch_device.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "tests/support/without_superuser.h"
#include "tests/support/xdg_cases.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The names the front end could map; SDL knows these and many more.
bool isKnownKey(std::string_view name) {
    // Static, so the set is built once, at the first call. The lookup is exact: "Left" is known,
    // "left" is not.
    static const std::set<std::string_view> known = {
        "Left", "Right", "Space", "X", "P", "Escape", "F1",     "F2",       "F11",
        "H",    "M",     "-",     "=", "A", "D",      "Return", "Keypad +", "Left Ctrl"};
    return known.contains(name);
}

// ASSERT_TRUE leaves only this helper when it fails, so the calling test is marked as failed but
// still runs on. It also needs a function that returns void.
void writeText(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(test::writeWholeFile(path, text)) << path;
}

// Copies the bytes as they are, so comparisons with the result also cover line ends, a byte-order
// mark and the spelling of lines.
std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::readWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

// Returns a reference into the settings given, so assigning to it rebinds the action. It takes no
// const object, which is why tests copy loaded.settings before they use it. The action's enum
// value is the index into the array.
std::vector<std::string>& keysOf(Settings& settings, Action action) {
    return settings.keys[static_cast<size_t>(action)];
}
std::vector<std::string>& buttonsOf(Settings& settings, Action action) {
    return settings.buttons[static_cast<size_t>(action)];
}

// GoogleTest makes a new fixture object for each test, so each starts with a folder of its own and
// no settings.ini in it.
class SettingsFileTest : public testing::Test {
  protected:
    // Replaces what an earlier call wrote, so one test can load several texts in turn. Tests that
    // need the file to be missing, or to be something other than a file, call loadSettings
    // directly.
    LoadedSettings load(const std::string& text) {
        writeText(path, text);
        return loadSettings(path.string(), isKnownKey);
    }

    // Must stay declared before path: members are initialised in the order of their declaration,
    // and path is built from this folder.
    TempFolder folder;
    fs::path path = folder.path() / "settings.ini";
};

TEST_F(SettingsFileTest, AMissingFileGivesTheGamesOwnKeysAndNoWarning) {
    const LoadedSettings loaded = loadSettings(path.string(), isKnownKey);
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_FALSE(loaded.settings.scale);
    EXPECT_FALSE(loaded.settings.fullscreen);
    EXPECT_FALSE(loaded.settings.mute);
    EXPECT_EQ(loaded.settings.musicVolume, 100);
    EXPECT_EQ(loaded.settings.effectsVolume, 100);
    Settings s = loaded.settings;
    using V = std::vector<std::string>;
    // A list with one name can stand bare in the macro, but one with two needs parentheses around
    // it: the preprocessor would otherwise split the arguments at the comma inside the braces.
    EXPECT_EQ(keysOf(s, Action::steerLeft), V{"Left"});
    EXPECT_EQ(keysOf(s, Action::steerRight), V{"Right"});
    EXPECT_EQ(keysOf(s, Action::fire), (V{"Space", "X"}));
    EXPECT_EQ(keysOf(s, Action::pause), (V{"P", "Escape"}));
    EXPECT_EQ(keysOf(s, Action::newGame), V{"F2"});
    EXPECT_EQ(keysOf(s, Action::help), V{"F1"});
    EXPECT_EQ(keysOf(s, Action::highScores), V{"H"});
    EXPECT_EQ(keysOf(s, Action::mute), V{"M"});
    EXPECT_EQ(keysOf(s, Action::volumeDown), V{"-"});
    EXPECT_EQ(keysOf(s, Action::volumeUp), V{"="});
    EXPECT_EQ(keysOf(s, Action::fullscreen), V{"F11"});
    EXPECT_EQ(buttonsOf(s, Action::steerLeft), V{"dpleft"});
    EXPECT_EQ(buttonsOf(s, Action::steerRight), V{"dpright"});
    EXPECT_EQ(buttonsOf(s, Action::fire), (V{"a", "b"}));
    EXPECT_EQ(buttonsOf(s, Action::pause), V{"start"});
    EXPECT_EQ(buttonsOf(s, Action::newGame), V{"back"});
    EXPECT_TRUE(buttonsOf(s, Action::help).empty());
    // Ties the values spelled out above to defaultSettings(), which the other tests use as the
    // base of what they expect.
    EXPECT_EQ(s, defaultSettings());
    EXPECT_FALSE(fs::exists(path)) << "loading must not write the file";
}

// One text mixes Windows and Unix line ends, spaces around names and values, capitals in names,
// both comment signs, and YES and on for true. None of these may cause a warning.
TEST_F(SettingsFileTest, ReadsEveryValueTheWayPeopleWriteThem) {
    const LoadedSettings loaded = load(
        "; written by hand\r\n"
        "[Display]\r\n"
        "  Scale = 3  \r\n"
        "fullscreen=YES\r\n"
        "\r\n"
        "[sound]\n"
        "# quieter music\n"
        "music volume = 0\n"
        "effects volume = 100\n"
        "mute = on\n"
        "[keys]\n"
        "fire = Left Ctrl\n"
        "fire = A\n"
        "volume up = =\n"
        "volume up = Keypad +\n"
        "help =\n"
        "[buttons]\n"
        "pause = y\n"
        "new game =\n");
    // front() would be undefined on an empty list, but the streamed message is evaluated only when
    // the expectation fails, and then there is a warning to show.
    EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    Settings expected = defaultSettings();
    expected.scale = 3;
    expected.fullscreen = true;
    expected.musicVolume = 0;
    expected.mute = true;
    // The first line naming an action replaces its defaults; an empty one unbinds it.
    keysOf(expected, Action::fire) = {"Left Ctrl", "A"};
    // In "volume up = =" the first equals sign ends the name and the second is the key. The next
    // line adds to the binding rather than replacing it, so both keys are kept in file order.
    keysOf(expected, Action::volumeUp) = {"=", "Keypad +"};
    keysOf(expected, Action::help) = {};
    buttonsOf(expected, Action::pause) = {"y"};
    buttonsOf(expected, Action::newGame) = {};
    EXPECT_EQ(loaded.settings, expected);

    // An automatic scale is an empty optional, not a number. In the second text the later line
    // wins: 2 is read first, then AUTO, in any case of letters, clears it again.
    EXPECT_FALSE(load("[display]\nscale = auto\n").settings.scale);
    EXPECT_FALSE(load("[display]\nscale = 2\nscale = AUTO\n").settings.scale);
}

// Each damaged line costs only its own value, which keeps its default, and says so in
// one line that names the file and the line.
TEST_F(SettingsFileTest, ADamagedValueKeepsItsDefaultAndWarnsOnce) {
    // Each row is one damaged line, the section it is put in, and a piece of text its warning has
    // to contain. The last two rows damage a section header instead of a value.
    const struct {
        const char* section;
        const char* line;
        const char* mentions;
    } cases[] = {
        {"display", "scale = 0", "\"0\""},
        {"display", "scale = 5", "\"5\""},
        {"display", "scale = 2.5", "\"2.5\""},
        {"display", "scale = -1", "\"-1\""},
        {"display", "scale =", "scale"},
        {"display", "fullscreen = maybe", "\"maybe\""},
        {"sound", "music volume = 101", "\"101\""},
        {"sound", "music volume = -1", "\"-1\""},
        {"sound", "effects volume = 50%", "\"50%\""},
        {"sound", "effects volume = 99999999999999999999", "99999999999999999999"},
        {"sound", "mute = 2", "\"2\""},
        {"sound", "music volume = 5\x01", "control"},
        {"sound", "fullscreen = true", "fullscreen"},  // in the wrong section
        {"sound", "loudness = 11", "loudness"},
        {"sound", "just some words", "just some words"},
        {"keys", "fire = Bogus Key", "Bogus Key"},
        {"keys", "jump = Space", "jump"},
        {"buttons", "fire = z", "\"z\""},
        {"buttons", "fire = A", "\"A\""},
        {"sound", "[colours]", "colours"},
        {"sound", "[sound", "[sound"},
    };
    for (const auto& c : cases) {
        // The damaged line is always the fourth: "[display]", "scale = 2", the row's section, then
        // the line itself. The valid scale before it and the valid mute after it show that reading
        // goes on around the damage. The second "[sound]" is needed because the row may have left
        // another section open, as "[colours]" does.
        const std::string text = std::string("[display]\nscale = 2\n[") + c.section + "]\n" +
                                 c.line + "\n[sound]\nmute = true\n";
        const LoadedSettings loaded = load(text);
        // Stops the test here if there is no warning, since front() below needs one.
        ASSERT_EQ(loaded.warnings.size(), 1u) << c.line;
        const std::string& warning = loaded.warnings.front();
        EXPECT_NE(warning.find(path.string() + ":4: "), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.mentions), std::string::npos) << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;

        Settings expected = defaultSettings();
        // For the bad scale rows too, the 2 from the second line stays: a value that cannot be
        // used does not undo an earlier good one.
        expected.scale = 2;
        expected.mute = true;
        EXPECT_EQ(loaded.settings, expected) << c.line;
    }
}

// "mute = true" would be valid under [sound], but before the first header it belongs to no
// section. The section that follows is still read as usual.
TEST_F(SettingsFileTest, AValueOutsideAnySectionIsIgnoredWithAWarning) {
    const LoadedSettings loaded = load("mute = true\n[sound]\nmusic volume = 40\n");
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find(":1: "), std::string::npos) << loaded.warnings[0];
    EXPECT_FALSE(loaded.settings.mute);
    EXPECT_EQ(loaded.settings.musicVolume, 40);
}

TEST_F(SettingsFileTest, SavedSettingsReadBackTheSameAndTheFolderIsMade) {
    Settings changed = defaultSettings();
    changed.scale = 4;
    changed.fullscreen = true;
    changed.musicVolume = 35;
    changed.effectsVolume = 0;
    changed.mute = true;
    keysOf(changed, Action::steerLeft) = {"A", "Left"};
    // An action with no key has to be written out as such. Were it just left out of the file, the
    // next load would give high scores its default key H again.
    keysOf(changed, Action::highScores) = {};
    buttonsOf(changed, Action::help) = {"guide"};
    buttonsOf(changed, Action::fire) = {};
    const fs::path nested = folder.path() / "config" / "tarblaze" / "settings.ini";
    // The first save finds neither the file nor its two folders. The second writes the defaults
    // over the changed file, so values must also find their way back, such as a scale of 4 to
    // automatic and the help button from "guide" to none.
    for (const Settings& settings : {changed, defaultSettings()}) {
        ASSERT_TRUE(saveSettings(nested.string(), settings, isKnownKey));
        const LoadedSettings loaded = loadSettings(nested.string(), isKnownKey);
        EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
        EXPECT_EQ(loaded.settings, settings);
    }
    // The file now holds the defaults, so this save has to bring in the other changes while the
    // scale stays automatic.
    Settings automatic = changed;
    automatic.scale.reset();
    ASSERT_TRUE(saveSettings(nested.string(), automatic, isKnownKey));
    EXPECT_EQ(loadSettings(nested.string(), isKnownKey).settings, automatic);
}

// An in-game change rewrites only the lines of the values that changed: the player's
// comments, unknown lines, bindings and order stay as written, and a value the file
// does not hold yet ends its section (made when missing).
TEST_F(SettingsFileTest, AChangeKeepsEverythingThePlayerWroteByHand) {
    // Holds lines a save could easily lose: comments, blank lines, the unknown "colour", the
    // unknown section [extras], and names written with capitals.
    const std::string written =
        "# my settings, do not lose\n"
        "[display]\n"
        "Scale = 2\n"
        "\n"
        "[sound]\n"
        "; quiet at night\n"
        "Music Volume = 30\n"
        "colour = green\n"
        "mute = no\n"
        "\n"
        "[keys]\n"
        "fire = A\n"
        "fire = Space\n"
        "[extras]\n"
        "anything = kept\n";
    writeText(path, written);
    const LoadedSettings loaded = loadSettings(path.string(), isKnownKey);
    Settings changed = loaded.settings;
    changed.musicVolume = 40;
    changed.mute = true;
    changed.effectsVolume = 70;
    keysOf(changed, Action::help) = {"D"};
    ASSERT_TRUE(saveSettings(path.string(), changed, isKnownKey));
    // "Music Volume" changed, so its line is rewritten with the name in small letters, while the
    // untouched "Scale" keeps its capital. The new effects volume goes after the last line of
    // [sound] but before the blank line, and "help = D" ends [keys] ahead of [extras].
    EXPECT_EQ(readText(path),
              "# my settings, do not lose\n"
              "[display]\n"
              "Scale = 2\n"
              "\n"
              "[sound]\n"
              "; quiet at night\n"
              "music volume = 40\n"
              "colour = green\n"
              "mute = true\n"
              "effects volume = 70\n"
              "\n"
              "[keys]\n"
              "fire = A\n"
              "fire = Space\n"
              "help = D\n"
              "[extras]\n"
              "anything = kept\n");
    EXPECT_EQ(loadSettings(path.string(), isKnownKey).settings, changed);

    // A change back to what the file held is a change like any other; no change, no
    // difference at all.
    ASSERT_TRUE(saveSettings(path.string(), loaded.settings, isKnownKey));
    EXPECT_EQ(loadSettings(path.string(), isKnownKey).settings, loaded.settings);
    // The saves above have already rewritten lines, so the original text is put back first. Only
    // then can a save without changes be compared byte for byte.
    writeText(path, written);
    ASSERT_TRUE(saveSettings(path.string(), loaded.settings, isKnownKey));
    EXPECT_EQ(readText(path), written);
}

// A file an editor started with a byte-order mark: read as if it had none, and a change
// keeps the mark and every line.
TEST_F(SettingsFileTest, AByteOrderMarkIsKeptThroughAChange) {
    const std::string bom = "\xEF\xBB\xBF";
    // The mark stands directly before "[sound]". If it were taken as part of that line, the header
    // would not be recognised and mute would fall outside any section.
    const LoadedSettings loaded = load(bom + "[sound]\n# mine\nmute = true\n");
    EXPECT_TRUE(loaded.warnings.empty()) << testing::PrintToString(loaded.warnings);
    EXPECT_TRUE(loaded.settings.mute);
    Settings changed = loaded.settings;
    changed.musicVolume = 40;
    ASSERT_TRUE(saveSettings(path.string(), changed, isKnownKey));
    EXPECT_EQ(readText(path), bom + "[sound]\n# mine\nmute = true\nmusic volume = 40\n");
}

TEST_F(SettingsFileTest, SavingWhereNothingCanBeWrittenFails) {
    // An ordinary file takes the folder's place, so the path below it cannot be created, whatever
    // rights the user has.
    writeText(folder.path() / "blocked", "a file where the folder should be");
    EXPECT_FALSE(saveSettings((folder.path() / "blocked" / "settings.ini").string(),
                              defaultSettings(), isKnownKey));

    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    writeText(locked / "settings.ini", "[sound]\nmute = true\n");
    // Without write permission on the folder, no file can be created, renamed or removed in it.
    // The superuser is not held back by that, so the save below runs without those rights.
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The outer optional is empty when the rights could not be given up, and the test is then
    // skipped. The bool inside is what saveSettings returned.
    const std::optional<bool> saved = test::runWithoutSuperuser([&] {
        return saveSettings((locked / "settings.ini").string(), defaultSettings(), isKnownKey);
    });
    if (!saved) {
        GTEST_SKIP() << "could not give up the superuser's rights";
    }
    EXPECT_FALSE(*saved);
    // A failed save must leave the old file readable with its old value; the defaults it tried to
    // write would have mute off.
    EXPECT_TRUE(loadSettings((locked / "settings.ini").string(), isKnownKey).settings.mute);
}

// True when at least one warning contains the words, wherever it stands in the list; false for an
// empty list.
bool anyWarningSays(const LoadedSettings& loaded, std::string_view words) {
    return std::any_of(loaded.warnings.begin(), loaded.warnings.end(),
                       [&](const std::string& line) { return line.find(words) != line.npos; });
}

// What the file holds beyond its first 64 KiB is unknown, so no change can keep it: the
// file is left whole, and the start's settings are still used.
TEST_F(SettingsFileTest, AFileLargerThanTheBoundIsNeverRewritten) {
    std::string large = "# my settings\n[keys]\nfire = D\n[sound]\neffects volume = 30\n";
    // Runs until the size is above 65,536 bytes, not just equal to it. Each added line is 57
    // bytes, so the file ends at most 57 bytes over the bound.
    while (large.size() <= 64 * 1024) {
        large += "# a long comment that the player wrote and wants to keep\n";
    }
    const LoadedSettings loaded = load(large);
    Settings changed = loaded.settings;
    EXPECT_EQ(keysOf(changed, Action::fire), std::vector<std::string>{"D"});
    EXPECT_EQ(changed.effectsVolume, 30);
    EXPECT_TRUE(anyWarningSays(loaded, "64 KiB")) << testing::PrintToString(loaded.warnings);
    EXPECT_TRUE(anyWarningSays(loaded, "not saved")) << testing::PrintToString(loaded.warnings);

    changed.mute = true;
    EXPECT_FALSE(saveSettings(path.string(), changed, isKnownKey));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two texts of
    // 64 KiB.
    EXPECT_TRUE(readText(path) == large) << "the file was rewritten";
}

// A file the player cannot read (mode 000) would be rewritten from the defaults, and keep
// its mode: it is left as it is and said so.
TEST_F(SettingsFileTest, AnUnreadableFileIsNeverRewritten) {
    const std::string written = "[keys]\nfire = D\n";
    writeText(path, written);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Owned by the user the check runs as, in a folder that user may write, so that
    // nothing but the file's mode stands in the way.
    if (::geteuid() == 0 && (::chown(folder.path().c_str(), 65534, 65534) != 0 ||
                             ::chown(path.c_str(), 65534, 65534) != 0)) {
        GTEST_SKIP() << "could not hand the file to an ordinary user";
    }
    // The checks are joined into the single bool that is handed back: defaults loaded, both
    // warnings given, and the save refused.
    const std::optional<bool> leftAlone = test::runWithoutSuperuser([&] {
        const LoadedSettings loaded = loadSettings(path.string(), isKnownKey);
        Settings changed = loaded.settings;
        changed.mute = true;
        return loaded.settings == defaultSettings() && anyWarningSays(loaded, "cannot be read") &&
               anyWarningSays(loaded, "not saved") &&
               !saveSettings(path.string(), changed, isKnownKey);
    });
    if (!leftAlone) {
        GTEST_SKIP() << "could not give up the superuser's rights";
    }
    EXPECT_TRUE(*leftAlone);
    // Mode 000 would also stop this test from reading the file when it runs as an ordinary user,
    // so the mode is restored before the text is compared.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readText(path), written);
}

// A device, a pipe or a file elsewhere that settings.ini stands for or leads to is
// never replaced: the game says why at the start and plays with what it could read.
TEST_F(SettingsFileTest, WhatIsNotThePlayersOwnFileIsLeftAlone) {
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    // HOME points to a folder inside the temporary one, while the link targets lie beside it. That
    // is what puts elsewhere.ini outside the home folder.
    const test::ScopedVariable homeVariable("HOME", home.c_str());
    // Empty when no device could be made here; its row is then passed over and the other two still
    // run.
    const std::optional<fs::path> device = test::scratchCharacterDevice(folder.path() / "device");
    // Nothing opens this pipe for writing, so an ordinary blocking open for reading would wait
    // forever. Loading has to return all the same.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    writeText(folder.path() / "elsewhere.ini", "[sound]\nmute = true\n");
    const struct {
        const char* leadsTo;
        bool made;
        const char* told;
        bool muted;  // what was read
    } cases[] = {
        {"device", device.has_value(), "a device", false},
        {"pipe", true, "a pipe", false},
        {"elsewhere.ini", true, "outside the home folder", true},
    };
    for (const auto& c : cases) {
        if (!c.made) {
            continue;
        }
        SCOPED_TRACE(c.leadsTo);
        // The link's name is the target's with ".ini" added, such as "pipe.ini", so the cases do
        // not get in each other's way in the same folder.
        const fs::path settings = home / (std::string(c.leadsTo) + ".ini");
        fs::create_symlink(folder.path() / c.leadsTo, settings);
        const LoadedSettings loaded = loadSettings(settings.string(), isKnownKey);
        // The file elsewhere is still read, so its mute counts although nothing may be saved to
        // it. The device and the pipe give the default.
        EXPECT_EQ(loaded.settings.mute, c.muted);
        ASSERT_EQ(loaded.warnings.size(), 1u);
        EXPECT_NE(loaded.warnings[0].find(c.told), std::string::npos) << loaded.warnings[0];
        EXPECT_NE(loaded.warnings[0].find("not saved"), std::string::npos) << loaded.warnings[0];
        Settings changed = loaded.settings;
        changed.musicVolume = 10;
        EXPECT_FALSE(saveSettings(settings.string(), changed, isKnownKey));
        // A save that put a new file in place of the path would have turned the link into an
        // ordinary file.
        EXPECT_TRUE(fs::is_symlink(settings));
    }
    if (device) {
        EXPECT_TRUE(test::isCharacterDevice(*device));
    }
    EXPECT_EQ(fs::status(folder.path() / "pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(readText(folder.path() / "elsewhere.ini"), "[sound]\nmute = true\n");
}

TEST_F(SettingsFileTest, HostileFilesCostABoundedReadAndAFewLines) {
    // A megabyte of bad lines: the valid start is read, and the warnings stop at a count.
    std::string flood = "[sound]\nmusic volume = 7\n";
    // Each bad line is 13 bytes, so even the first 64 KiB hold about 5,000 of them, far more than
    // the 30 warnings allowed below.
    while (flood.size() < (1 << 20)) {
        flood += "garbage line\n";
    }
    const LoadedSettings loaded = load(flood);
    EXPECT_EQ(loaded.settings.musicVolume, 7);
    EXPECT_LE(loaded.warnings.size(), 30u);
    // The note about the size has to come last, and must not be lost when the warnings about
    // single lines reach their limit.
    EXPECT_NE(loaded.warnings.back().find("64 KiB"), std::string::npos) << loaded.warnings.back();

    // Binary junk, a cut file and a file of NULs: defaults where nothing is readable.
    std::string junk;
    // Gives the same bytes at every run. 7919 is odd, so each 256 steps in a row produce every
    // byte value once, line ends and brackets included: 0, 239, 222 and so on.
    for (int i = 0; i < 5000; ++i) {
        junk += static_cast<char>((i * 7919) % 256);
    }
    // The last two texts break off in the middle of a name and of a section header, with no line
    // end after them.
    for (const std::string& text :
         {junk, std::string(3000, '\0'), std::string("[sound]\nmusic vol"), std::string("[")}) {
        const LoadedSettings hostile = load(text);
        EXPECT_EQ(hostile.settings, defaultSettings());
        EXPECT_LE(hostile.warnings.size(), 21u);
    }

    // Things that are not files: defaults and one line.
    fs::remove(path);
    fs::create_directory(path);
    const LoadedSettings ofFolder = loadSettings(path.string(), isKnownKey);
    EXPECT_EQ(ofFolder.settings, defaultSettings());
    ASSERT_EQ(ofFolder.warnings.size(), 1u);
    EXPECT_NE(ofFolder.warnings[0].find("cannot be read"), std::string::npos);
    fs::remove(path);
    // /dev/zero never comes to an end, so a load that tried to read it whole would not return.
    fs::create_symlink("/dev/zero", path);
    EXPECT_EQ(loadSettings(path.string(), isKnownKey).settings, defaultSettings());
}

// Through the real environment: where the settings end up for each XDG setting.
TEST(SettingsFilePath, TheSettingsGoWhereTheXdgRulesSay) {
    TempFolder folder;
    Settings changed = defaultSettings();
    changed.musicVolume = 12;
    test::forEachXdgSetting(
        folder, "XDG_CONFIG_HOME", ".config", "tarblaze/settings.ini",
        [&](const fs::path& expected) {
            // Nothing has been saved for this XDG setting yet. Finding the defaults shows that the
            // volume of 12 saved under an earlier setting is not picked up.
            EXPECT_EQ(loadSettings(settingsFilePath(), isKnownKey).settings, defaultSettings());
            ASSERT_TRUE(saveSettings(settingsFilePath(), changed, isKnownKey));
            // Saved through settingsFilePath() but read from the expected path, so the two have to
            // be the same file.
            EXPECT_EQ(loadSettings(expected.string(), isKnownKey).settings, changed);
        });
}

TEST(SettingsNames, ActionsAndButtonsHaveTheirFileNames) {
    EXPECT_EQ(actionName(Action::steerLeft), "steer left");
    EXPECT_EQ(actionName(Action::newGame), "new game");
    EXPECT_EQ(actionName(Action::fullscreen), "fullscreen");
    for (const char* button : {"a", "b", "x", "y", "back", "start", "dpleft", "dpright", "dpup",
                               "dpdown", "leftshoulder", "rightshoulder", "guide"}) {
        EXPECT_TRUE(isButtonName(button)) << button;
    }
    // The match is exact: a capital, a trailing space or an empty name is refused, just as "fire =
    // A" under [buttons] gives a warning when loaded.
    for (const char* notAButton : {"", "A", "Start", "dpad", "a "}) {
        EXPECT_FALSE(isButtonName(notAButton)) << notAButton;
    }
}

}  // namespace
}  // namespace tarblaze
