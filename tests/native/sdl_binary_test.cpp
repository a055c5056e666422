// The real tarblaze binary: its command line, and a game in a real X11 window of an
// Xvfb of the test's own, with keys pressed by xdotool and the window captured by
// ImageMagick's import.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/asset_table.h"
#include "native/replay_file.h"
#include "native/settings_file.h"
#include "tests/native/sdl_binary_support.h"
#include "tests/support/scratch_device.h"
#include "tests/support/shown_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"
#include "video/image.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

using namespace std::chrono_literals;
using test::commandOutput;
using test::eventually;
using test::gameWindow;
using test::launch;
using test::NativeBinary;
using test::waitFor;
using test::Xvfb;

TEST_F(NativeBinary, RefusesABadCommandLineWithExitCode2) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--bogus"}, {"--scale", "9"}, {"--scale"}, {"--seed", "x"}}) {
        std::string said;
        EXPECT_EQ(run(bad, said), 2) << bad[0];
        EXPECT_NE(said.find("tarblaze: "), std::string::npos) << said;
    }
    // A damaged, a foreign and a missing recording: refused before any window opens.
    const std::string damaged = (folder.path() / "damaged.replay").string();
    test::writeWholeFile(damaged, {'T', 'B', 'L', 'Z', 'R', 'P', 'L', 'Y', 1, 0, 0, 0, 9});
    const std::string foreign = (folder.path() / "foreign.replay").string();
    test::writeWholeFile(foreign, std::vector<uint8_t>(64, 'x'));
    for (const std::string& file :
         {damaged, foreign, (folder.path() / "missing.replay").string()}) {
        std::string said;
        EXPECT_EQ(run({"--play", file}, said), 2) << file;
        EXPECT_NE(said.find(file), std::string::npos) << said;
    }
    // A recording that cannot be written (its name is longer than a file system takes):
    // told at the start, not when the game it was to keep is over.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string unwritable = (folder.path() / std::string(300, 'r')).string();
    std::string said;
    EXPECT_EQ(run({"--record", unwritable}, said), 2);
    EXPECT_NE(said.find("tarblaze: --record: cannot write " + unwritable), std::string::npos)
        << said;

    EXPECT_EQ(run({"--version"}, said), 0);
    EXPECT_EQ(said.rfind("tarblaze ", 0), 0u) << said;
}

// A recording names a device or a pipe: refused before anything else, even before the
// game finds it has no display, and what it names stays as it was.
TEST_F(NativeBinary, ARecordingOverADeviceOrAPipeIsRefusedBeforeTheGameStarts) {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const std::filesystem::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::optional<std::filesystem::path> device =
        test::scratchCharacterDevice(folder.path() / "device");
    std::vector<std::filesystem::path> named{pipe};
    if (device) {
        named.push_back(*device);
    }
    for (const std::filesystem::path& path : named) {
        std::string said;
        EXPECT_EQ(run({"--record", path.string()}, said), 2) << path;
        EXPECT_NE(said.find("tarblaze: --record: \"" + path.string() + "\""), std::string::npos)
            << said;
        EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
    }
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    if (device) {
        EXPECT_TRUE(test::isCharacterDevice(*device));
    }
    EXPECT_TRUE(test::isCharacterDevice("/dev/null"));
}

// A damaged settings file: a line on standard error for each damaged value, each
// naming the file and the line, before the game goes on with the defaults for them.
TEST_F(NativeBinary, ADamagedSettingsFileIsOneWarningLineForEachDamagedValue) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path settings =
        folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini";
    std::filesystem::create_directories(settings.parent_path());
    ASSERT_TRUE(test::writeWholeFile(
        settings, std::string_view("[display]\nscale = 9\n[sound]\nmute = perhaps\n")));
    const std::string output = (folder.path() / "said.txt").string();
    const pid_t game = launch({TARBLAZE_NATIVE_GAME}, output);
    std::vector<std::string> lines;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         lines.size() < 2 && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        const std::vector<uint8_t> said = test::readWholeFile(output);
        lines.clear();
        std::string line;
        for (uint8_t byte : said) {
            if (byte == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(byte);
            }
        }
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("tarblaze: " + settings.string() + ":2: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("tarblaze: " + settings.string() + ":4: ", 0), 0u) << lines[1];
}

// True when the text holds a byte that a terminal takes for a command (ESC, BEL, NUL and
// the other control characters but the line end).
// The C0 controls but the line end, DEL, and the C1 controls in UTF-8 (0xC2 0x80 to 0x9F).
bool holdsTerminalControls(const std::string& said) {
    for (size_t at = 0; at < said.size(); ++at) {
        const auto byte = static_cast<unsigned char>(said[at]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f ||
            (byte == 0xC2 && at + 1 < said.size() &&
             static_cast<unsigned char>(said[at + 1]) < 0xA0)) {
            return true;
        }
    }
    return false;
}

// What the player's files and command line hold is quoted with its control characters
// written out: it neither clears the terminal nor sets its title, and a NUL cuts nothing.
TEST_F(NativeBinary, QuotedTextNeverDrivesTheTerminal) {
    std::string said;
    EXPECT_EQ(run({"--bogus\x1b]0;TITLE\x07"}, said), 2);
    EXPECT_FALSE(holdsTerminalControls(said)) << said;
    EXPECT_NE(said.find("\"--bogus\\x1b]0;TITLE\\x07\""), std::string::npos) << said;
    EXPECT_EQ(run({"--bogus\xC2\x9D"
                   "0;TITLE\xC2\x9C\xC2\x9B"
                   "2J"},
                  said),
              2);
    EXPECT_FALSE(holdsTerminalControls(said)) << said;
    EXPECT_NE(said.find("\"--bogus\\u009d0;TITLE\\u009c\\u009b2J\""), std::string::npos) << said;

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path settings =
        folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini";
    std::filesystem::create_directories(settings.parent_path());
    ASSERT_TRUE(test::writeWholeFile(
        settings, std::string_view("[display]\n\x1b[2J\x1b]0;TITLE\x07\n[sound]\nmu\0te = true\n"
                                   "[so\x1bund]\n",
                                   55)));
    const std::string output = (folder.path() / "said.txt").string();
    const pid_t game = launch({TARBLAZE_NATIVE_GAME}, output);
    const std::vector<std::string> expected = {
        ":2: not a setting (name = value): \"\\x1b[2J\\x1b]0;TITLE\\x07\"",
        ":4: unknown setting \"mu\\0te\"; ignored",
        ":5: unknown section \"[so\\x1bund]\"; its settings are ignored"};
    std::string all;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         std::count(all.begin(), all.end(), '\n') < 3 && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        const std::vector<uint8_t> bytes = test::readWholeFile(output);
        all.assign(bytes.begin(), bytes.end());
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    EXPECT_FALSE(holdsTerminalControls(all)) << all;
    for (const std::string& line : expected) {
        EXPECT_NE(all.find("tarblaze: " + settings.string() + line + "\n"), std::string::npos)
            << line << "\nin\n"
            << all;
    }
}

// The window's pixels, 0x00RRGGBB.
std::vector<uint32_t> capture(const std::string& window, const std::filesystem::path& file) {
    const std::string command = "import -window " + window + " -depth 8 rgb:" + file.string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::vector<uint8_t> bytes = test::readWholeFile(file);
    std::vector<uint32_t> pixels(bytes.size() / 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    }
    return pixels;
}

// The embedded picture as the renderer holds it.
OwnedImage picture(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            OwnedImage image(createImage(row.bytes[18] | row.bytes[19] << 8,
                                         row.bytes[22] | row.bytes[23] << 8));
            EXPECT_TRUE(decodeBitmap({row.bytes, row.size}, image.get()));
            return image;
        }
    }
    return nullptr;
}

// Does the picture's every opaque pixel show at (x, y) of the window?
bool showsAt(const std::vector<uint32_t>& window, const Image& image, int x, int y) {
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const uint32_t pixel = image.pixels[row * image.width + column];
            const int wx = x + column;
            if (pixel == transparentColour || wx >= playfieldWidth) {
                continue;
            }
            if (window[(y + row) * windowPictureWidth + wx] != pixel) {
                return false;
            }
        }
    }
    return true;
}

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

WindowPlace placeOf(const std::string& window) {
    WindowPlace place;
    const std::string shell = commandOutput("xdotool getwindowgeometry --shell " + window);
    std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &place.x, &place.y,
                &place.width, &place.height);
    return place;
}

class NativeBinaryOn1080p : public NativeBinary {
  protected:
    void SetUp() override {
        NativeBinary::SetUp();
        ASSERT_FALSE(server.display().empty());
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        for (pid_t game : games) {
            kill(game, SIGTERM);
            waitFor(game, 10s);
        }
    }
    std::string startGame(const std::vector<std::string>& arguments) {
        std::vector<std::string> line{TARBLAZE_NATIVE_GAME};
        line.insert(line.end(), arguments.begin(), arguments.end());
        games.push_back(launch(line, (folder.path() / "game.txt").string()));
        return gameWindow();
    }
    void stopGames() {
        TearDown();
        games.clear();
    }
    std::filesystem::path settingsFile() const {
        return folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini";
    }
    std::optional<int> savedScale() const {
        return loadSettings(settingsFile().string(), [](std::string_view) { return true; })
            .settings.scale;
    }

    Xvfb server{folder.path(), "1920x1080x24"};
    std::vector<pid_t> games;
};

// 1920 by 1080: 2x (724 by 980) fits, 3x (1086 by 1470) does not. Each way of asking for
// a scale gets the largest that fits, and the window lies wholly on the display.
TEST_F(NativeBinaryOn1080p, TheWindowIsTheLargestScaleThatFitsWhollyOnTheDisplay) {
    const auto expectOnDisplayAt2x = [](const WindowPlace& place) {
        EXPECT_EQ(place.width, 724);
        EXPECT_EQ(place.height, 980);
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        EXPECT_LE(place.x + place.width, 1920);
        EXPECT_LE(place.y + place.height, 1080);
    };
    {
        SCOPED_TRACE("a first start");
        const std::string window = startGame({});
        ASSERT_FALSE(window.empty());
        expectOnDisplayAt2x(placeOf(window));
        stopGames();
    }
    {
        SCOPED_TRACE("--scale 4");
        const std::string window = startGame({"--scale", "4"});
        ASSERT_FALSE(window.empty());
        expectOnDisplayAt2x(placeOf(window));
        stopGames();
    }
    {
        SCOPED_TRACE("scale = 3 in the settings");
        std::filesystem::create_directories(settingsFile().parent_path());
        ASSERT_TRUE(
            test::writeWholeFile(settingsFile(), std::string_view("[display]\nscale = 3\n")));
        const std::string window = startGame({});
        ASSERT_FALSE(window.empty());
        expectOnDisplayAt2x(placeOf(window));
        stopGames();
    }
}

// Ctrl+1 and Ctrl+2 fit and are saved; Ctrl+3 does not: brought down to 2, where the
// window is, it stays, the settings keep 2, and the strip says why.
TEST_F(NativeBinaryOn1080p, CtrlAndADigitSetTheScalesThatFitAndBringTheOthersDown) {
    const std::string window = startGame({});
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    const struct {
        const char* keys;
        int scale;  // the window's and the settings' afterwards
    } presses[] = {{"ctrl+1", 1}, {"ctrl+2", 2}, {"ctrl+3", 2}, {"ctrl+4", 2}, {"ctrl+1", 1}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        if (press.keys == std::string("ctrl+2")) {
            // Near the display's bottom right corner at 1x: 2x there would hang off it.
            ASSERT_EQ(std::system(("xdotool windowmove --sync " + window + " 1500 600").c_str()),
                      0);
            std::this_thread::sleep_for(200ms);
        }
        ASSERT_EQ(std::system((std::string("xdotool key ") + press.keys).c_str()), 0);
        const bool refused =
            press.keys == std::string("ctrl+3") || press.keys == std::string("ctrl+4");
        if (refused) {
            // At 2x each picture pixel is 2 by 2: the capture halved is the picture.
            const std::string notice = std::string(1, press.keys[5]) + "x does not fit";
            EXPECT_TRUE(eventually([&] {
                const std::vector<uint32_t> shown = capture(window, folder.path() / "shown.rgb");
                if (shown.size() != size_t{724} * 980) {
                    return false;
                }
                std::vector<uint32_t> halved(size_t{windowPictureWidth} * windowPictureHeight);
                for (int y = 0; y < windowPictureHeight; ++y) {
                    for (int x = 0; x < windowPictureWidth; ++x) {
                        halved[size_t(y) * windowPictureWidth + x] =
                            shown[size_t(2 * y) * 724 + 2 * x];
                    }
                }
                return test::showsText(halved, windowPictureWidth, windowPictureHeight, notice);
            })) << notice;
        }
        EXPECT_TRUE(eventually([&] {
            const WindowPlace place = placeOf(window);
            return place.width == windowPictureWidth * press.scale &&
                   place.height == windowPictureHeight * press.scale && savedScale() == press.scale;
        }));
        const WindowPlace place = placeOf(window);
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        EXPECT_LE(place.x + place.width, 1920);
        EXPECT_LE(place.y + place.height, 1080);
    }
}

// A size and place the player gives the window are kept for the next start, within the
// display; a --scale of the run asks for its own size instead.
TEST_F(NativeBinaryOn1080p, TheWindowOpensAsThePlayerLeftIt) {
    std::string window = startGame({});
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowsize --sync " + window + " 800 1000").c_str()), 0);
    ASSERT_EQ(std::system(("xdotool windowmove --sync " + window + " 100 50").c_str()), 0);
    std::this_thread::sleep_for(300ms);
    stopGames();
    const LoadedSettings kept =
        loadSettings(settingsFile().string(), [](std::string_view) { return true; });
    EXPECT_EQ(kept.settings.windowSize, (WindowSize{800, 1000}));
    EXPECT_EQ(kept.settings.windowPosition, (WindowPosition{100, 50}));

    window = startGame({});
    ASSERT_FALSE(window.empty());
    WindowPlace place = placeOf(window);
    EXPECT_EQ(place.width, 800);
    EXPECT_EQ(place.height, 1000);
    EXPECT_EQ(place.x, 100);
    EXPECT_EQ(place.y, 50);
    stopGames();

    // A place off the display (another display, since unplugged): wholly on this one.
    ASSERT_TRUE(test::writeWholeFile(
        settingsFile(),
        std::string_view("[display]\nwindow size = 800x1000\nwindow position = 3000,900\n")));
    window = startGame({});
    ASSERT_FALSE(window.empty());
    place = placeOf(window);
    EXPECT_EQ(place.width, 800);
    EXPECT_EQ(place.height, 1000);
    EXPECT_EQ(place.x, 1920 - 800);
    EXPECT_EQ(place.y, 1080 - 1000);
    stopGames();

    window = startGame({"--scale", "1"});
    ASSERT_FALSE(window.empty());
    place = placeOf(window);
    EXPECT_EQ(place.width, windowPictureWidth);
    EXPECT_EQ(place.height, windowPictureHeight);
}

// The desktop matches the window to its launcher by the class of the desktop entry's
// StartupWMClass, whatever the binary's file is called, and shows the game's icon.
TEST_F(NativeBinaryOn1080p, TheWindowHasTheGamesClassIconAndMinimumSize) {
    const std::filesystem::path renamed = folder.path() / "renamed-game";
    std::filesystem::copy_file(TARBLAZE_NATIVE_GAME, renamed);
    games.push_back(launch({renamed.string()}, (folder.path() / "game.txt").string()));
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(commandOutput("xprop -id " + window + " WM_CLASS"),
              "WM_CLASS(STRING) = \"tarblaze\", \"tarblaze\"");
    // The minimum size, which must survive the renderer's making the window anew.
    EXPECT_NE(commandOutput("xprop -id " + window + " WM_NORMAL_HINTS")
                  .find("program specified minimum size: 362 by 490"),
              std::string::npos);

    // _NET_WM_ICON: width, height, then each pixel as 0xAARRGGBB; against the icon file's
    // largest picture as ImageMagick reads it.
    const std::string listed = commandOutput("xprop -id " + window + " -notype 32c _NET_WM_ICON");
    std::vector<uint32_t> icon;
    for (size_t at = listed.find('='); at != std::string::npos; at = listed.find(',', at)) {
        ++at;
        icon.push_back(static_cast<uint32_t>(std::strtoul(listed.c_str() + at, nullptr, 10)));
    }
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 48u);
    EXPECT_EQ(icon[1], 48u);
    const std::filesystem::path rgba = folder.path() / "icon.rgba";
    ASSERT_EQ(
        std::system(
            ("convert 'ico:" TARBLAZE_ICON_FILE "[0]' -depth 8 rgba:" + rgba.string()).c_str()),
        0);
    const std::vector<uint8_t> bytes = test::readWholeFile(rgba);
    ASSERT_EQ(bytes.size(), size_t{48} * 48 * 4);
    ASSERT_EQ(icon.size(), 2 + size_t{48} * 48);
    int wrong = 0;
    for (size_t i = 0; i < size_t{48} * 48; ++i) {
        const uint8_t* p = &bytes[4 * i];
        const uint32_t alpha = p[3];
        // Where it is clear, its colour does not matter.
        const uint32_t want = alpha == 0 ? 0 : alpha << 24 | p[0] << 16 | p[1] << 8 | p[2];
        const uint32_t got = (icon[2 + i] >> 24) == 0 ? 0 : icon[2 + i];
        wrong += want != got;
    }
    EXPECT_EQ(wrong, 0);
}

// Without any display (over SSH, say) SDL would fall back to a window nobody sees.
TEST_F(NativeBinary, WithoutADisplayItSaysSoAndEndsUnlessTheDriverWasNamed) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string said;
    EXPECT_EQ(run({}, said), 1);
    EXPECT_NE(said.find("tarblaze: no display"), std::string::npos) << said;

    // Asked for by name, the offscreen driver runs the game unseen until it is closed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const pid_t game = launch({TARBLAZE_NATIVE_GAME}, (folder.path() / "unseen.txt").string());
    EXPECT_EQ(waitFor(game, 1500ms), -1);  // still running when it was ended
}

TEST_F(NativeBinary, PlaysInARealWindowWithRealKeys) {
    setupFrameBuffer(1, 1);  // pictures are made only where there is one
    const OwnedImage car = picture("ply.bmp");
    const OwnedImage pause = picture("ps.bmp");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(pause, nullptr);

    Xvfb server(folder.path());
    ASSERT_FALSE(server.display().empty());
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string recording = (folder.path() / "game.replay").string();
    const pid_t game =
        launch({TARBLAZE_NATIVE_GAME, "--scale", "1", "--seed", "5", "--record", recording},
               (folder.path() / "game.txt").string());
    const std::string window = commandOutput(
        "timeout 20 xdotool search --sync --onlyvisible --name '^Tarblaze$' | head -1");
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    std::this_thread::sleep_for(300ms);

    // The car starts at x 6; Right held moves it 2 pixels a tick.
    std::vector<uint32_t> shown = capture(window, folder.path() / "start.rgb");
    ASSERT_EQ(shown.size(), size_t{windowPictureWidth} * windowPictureHeight);
    EXPECT_TRUE(showsAt(shown, *car, 6, 420));
    ASSERT_EQ(std::system("xdotool keydown Right sleep 0.6 keyup Right"), 0);
    std::this_thread::sleep_for(200ms);
    shown = capture(window, folder.path() / "moved.rgb");
    int carAt = -1;
    for (int x = 6; x <= 214 && carAt < 0; x += 2) {
        if (showsAt(shown, *car, x, 420)) {
            carAt = x;
        }
    }
    EXPECT_GT(carAt, 6 + 20);

    // P: the pause picture over the road.
    ASSERT_EQ(std::system("xdotool key p"), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(showsAt(capture(window, folder.path() / "paused.rgb"), *pause, 0, 0));

    // M: a change the settings keep; the --scale of this run is not one.
    ASSERT_EQ(std::system("xdotool key m"), 0);
    const auto saved = [&] {
        return loadSettings(
            (folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini").string(),
            [](std::string_view) { return true; });
    };
    EXPECT_TRUE(eventually([&] { return saved().settings.mute; }));
    EXPECT_EQ(saved().settings.scale, std::nullopt);

    // The player closes the game (SDL turns the end signal into its quit event).
    kill(game, SIGTERM);
    EXPECT_EQ(waitFor(game, 10s), 0);
    // The recording holds the seed given, the steering and, at its end, the pause.
    const LoadedReplay recorded = readReplayFile(recording);
    ASSERT_TRUE(recorded.replay) << recorded.error;
    EXPECT_EQ(recorded.replay->seed, 5u);
    const std::vector<ReplayTick>& ticks = recorded.replay->ticks;
    ASSERT_FALSE(ticks.empty());
    EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(),
                            [](const ReplayTick& tick) { return tick.input.steerRight; }));
    EXPECT_TRUE(ticks.back().input.pause);
    // Its pictures came from inside it: no data folder beside it.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(TARBLAZE_NATIVE_GAME).parent_path() / "dat"));
}

}  // namespace
}  // namespace tarblaze
