// The real binary's window under a real window manager (openbox, which frames it as a
// desktop does) on an Xvfb of the test's own: where it opens start after start, and the
// scale it takes. And what it says when the display it is given cannot be opened.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "native/settings_file.h"
#include "tests/native/sdl_binary_support.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"

namespace tarblaze {
namespace {

using namespace std::chrono_literals;
using test::commandOutput;
using test::eventually;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

// The X window's place on the screen, as the X server has it.
Rect geometryOf(const std::string& window) {
    Rect rect;
    const std::string info = commandOutput("xwininfo -id " + window);
    const auto field = [&](const char* name) {
        const size_t at = info.find(name);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
    };
    rect.x = field("Absolute upper-left X:");
    rect.y = field("Absolute upper-left Y:");
    rect.width = field("Width:");
    rect.height = field("Height:");
    return rect;
}

// The window's inside, and the frame the window manager put it in.
struct Placed {
    Rect inside;
    Rect frame;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << "inside " << placed.inside << ", frame " << placed.frame;
}

Placed placeOf(const std::string& window) {
    const std::string tree = commandOutput("xwininfo -tree -id " + window);
    const size_t at = tree.find("Parent window id: ");
    const std::string parent =
        at == std::string::npos ? window : tree.substr(at + 18, tree.find(' ', at + 18) - at - 18);
    return {geometryOf(window), geometryOf(parent)};
}

// The place once the window manager and the game are done with it: the same twice over.
Placed settledPlace(const std::string& window) {
    Placed last = placeOf(window);
    for (int tries = 0; tries < 40; ++tries) {
        std::this_thread::sleep_for(150ms);
        const Placed now = placeOf(window);
        if (now == last) {
            return now;
        }
        last = now;
    }
    return last;
}

struct Screen {
    const char* name;  // for Xvfb: width x height x depth
    int width;
    int height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

// The largest scale whose picture and the frame around it fit the screen (1 to 4).
int largestScaleThatFits(const Screen& screen, const Placed& placed) {
    const int frameWidth = placed.frame.width - placed.inside.width;
    const int frameHeight = placed.frame.height - placed.inside.height;
    return std::clamp(std::min((screen.width - frameWidth) / windowPictureWidth,
                               (screen.height - frameHeight) / windowPictureHeight),
                      1, 4);
}

void expectWhollyOn(const Screen& screen, const Rect& frame) {
    EXPECT_GE(frame.x, 0) << frame;
    EXPECT_GE(frame.y, 0) << frame;
    EXPECT_LE(frame.x + frame.width, screen.width) << frame;
    EXPECT_LE(frame.y + frame.height, screen.height) << frame;
}

class UnderAWindowManager : public test::NativeBinary, public testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        NativeBinary::SetUp();
        server = std::make_unique<test::Xvfb>(folder.path(), GetParam().name);
        ASSERT_FALSE(server->display().empty());
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        manager = std::make_unique<test::WindowManager>(folder.path());
        const std::vector<uint8_t> log = test::readWholeFile(folder.path() / "openbox.log");
        ASSERT_TRUE(manager->ready()) << std::string(log.begin(), log.end());
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            test::waitFor(game, 10s);
        }
        manager.reset();
        server.reset();
    }

    // Starts the game; its window, or "" when none shows.
    std::string startGame(const std::vector<std::string>& arguments) {
        std::vector<std::string> line{TARBLAZE_NATIVE_GAME};
        line.insert(line.end(), arguments.begin(), arguments.end());
        game = test::launch(line, said().string());
        return test::gameWindow();
    }
    // Closes it as the player does, which keeps the window's place; its exit code. Within a
    // generous bound: a game that never ends fails here.
    int quitGame() {
        kill(game, SIGTERM);  // SDL's quit event, as from the window's close button
        const int code = test::waitFor(game, 10s);
        game = -1;
        return code;
    }
    std::filesystem::path said() const { return folder.path() / "game.txt"; }
    std::filesystem::path settingsFile() const {
        return folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini";
    }
    Settings saved() const {
        return loadSettings(settingsFile().string(), [](std::string_view) { return true; })
            .settings;
    }
    void writeSettings(std::string_view text) {
        std::filesystem::create_directories(settingsFile().parent_path());
        ASSERT_TRUE(test::writeWholeFile(settingsFile(), text));
    }
    // Moves the window as a player drags it, and returns where it went.
    Placed moveWindow(const std::string& window, int x, int y) {
        const Placed before = settledPlace(window);
        EXPECT_EQ(std::system(("xdotool windowmove " + window + " " + std::to_string(x) + " " +
                               std::to_string(y))
                                  .c_str()),
                  0);
        EXPECT_TRUE(eventually([&] { return !(placeOf(window) == before); }));
        return settledPlace(window);
    }

    std::unique_ptr<test::Xvfb> server;
    std::unique_ptr<test::WindowManager> manager;
    pid_t game = -1;
};

// Left alone, the window opens in the same place at every start; moved by the player,
// where the player left it from then on. Each time wholly on the display, at the largest
// scale that fits it with its frame.
TEST_P(UnderAWindowManager, TheWindowOpensWhereItWasLeftStartAfterStart) {
    const Screen screen = GetParam();
    Placed left;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const std::string window = startGame({});
        ASSERT_FALSE(window.empty());
        const Placed placed = settledPlace(window);
        expectWhollyOn(screen, placed.frame);
        if (start == 1) {
            const int scale = largestScaleThatFits(screen, placed);
            EXPECT_EQ(placed.inside.width, windowPictureWidth * scale);
            EXPECT_EQ(placed.inside.height, windowPictureHeight * scale);
        } else {
            EXPECT_EQ(placed, left);
        }
        left = placed;
        if (start == 3) {
            // Near the display's top right corner.
            left = moveWindow(window, screen.width - placed.frame.width - 10, 10);
            EXPECT_NE(left.frame.x, placed.frame.x);
            expectWhollyOn(screen, left.frame);
        }
        ASSERT_EQ(quitGame(), 0);
    }
}

// A place off this display (another one's, since unplugged): the frame wholly on this one,
// as near as it goes.
TEST_P(UnderAWindowManager, APlaceOffTheDisplayIsBroughtWhollyOntoIt) {
    const Screen screen = GetParam();
    for (const char* position : {"9000,9000", "-9000,-9000"}) {
        SCOPED_TRACE(position);
        writeSettings("[display]\nwindow position = " + std::string(position) + "\n");
        const std::string window = startGame({});
        ASSERT_FALSE(window.empty());
        const Rect frame = settledPlace(window).frame;
        if (position[0] == '-') {
            EXPECT_EQ(frame.x, 0) << frame;
            EXPECT_EQ(frame.y, 0) << frame;
        } else {
            EXPECT_EQ(frame.x + frame.width, screen.width) << frame;
            EXPECT_EQ(frame.y + frame.height, screen.height) << frame;
        }
        ASSERT_EQ(quitGame(), 0);
    }
}

// A scale too big for the display, from Ctrl and a digit or from --scale, is brought
// down to the largest that fits with the frame, and the settings keep only a scale that
// fits.
TEST_P(UnderAWindowManager, ATooBigScaleIsBroughtDownToTheLargestThatFits) {
    const Screen screen = GetParam();
    std::string window = startGame({});
    ASSERT_FALSE(window.empty());
    const int largest = largestScaleThatFits(screen, settledPlace(window));
    ASSERT_LT(largest, 3);
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    for (const auto& [keys, scale] : {std::pair{"ctrl+1", 1}, {"ctrl+3", largest}}) {
        SCOPED_TRACE(keys);
        ASSERT_EQ(std::system((std::string("xdotool key ") + keys).c_str()), 0);
        EXPECT_TRUE(eventually([&] {
            const Placed placed = placeOf(window);
            return placed.inside.width == windowPictureWidth * scale &&
                   placed.inside.height == windowPictureHeight * scale && saved().scale == scale;
        })) << placeOf(window);
        expectWhollyOn(screen, settledPlace(window).frame);
    }
    ASSERT_EQ(quitGame(), 0);

    window = startGame({"--scale", "4"});
    ASSERT_FALSE(window.empty());
    const Placed placed = settledPlace(window);
    EXPECT_EQ(placed.inside.width, windowPictureWidth * largest);
    EXPECT_EQ(placed.inside.height, windowPictureHeight * largest);
    expectWhollyOn(screen, placed.frame);
    ASSERT_EQ(quitGame(), 0);
    const std::vector<uint8_t> bytes = test::readWholeFile(said());
    EXPECT_NE(std::string(bytes.begin(), bytes.end())
                  .find("tarblaze: 4x does not fit the display; the window opens at " +
                        std::to_string(largest) + "x\n"),
              std::string::npos);
}

// --scale asks for the scale's size for this run only: moved or not, its window does not
// take the place of the one the player left, which the next start opens again.
TEST_P(UnderAWindowManager, ARunWithScaleLeavesTheRememberedWindowAlone) {
    writeSettings("[display]\nwindow size = 400x500\nwindow position = 150,40\n");
    std::string window = startGame({"--scale", "1"});
    ASSERT_FALSE(window.empty());
    const Placed placed = settledPlace(window);
    EXPECT_EQ(placed.inside.width, windowPictureWidth);
    EXPECT_EQ(placed.inside.height, windowPictureHeight);
    moveWindow(window, 300, 60);
    ASSERT_EQ(quitGame(), 0);
    const Settings kept = saved();
    EXPECT_EQ(kept.windowSize, (WindowSize{400, 500}));
    EXPECT_EQ(kept.windowPosition, (WindowPosition{150, 40}));

    window = startGame({});
    ASSERT_FALSE(window.empty());
    const Placed remembered = settledPlace(window);
    EXPECT_EQ(remembered.inside.width, 400);
    EXPECT_EQ(remembered.inside.height, 500);
    EXPECT_EQ(remembered.frame.x, 150);
    EXPECT_EQ(remembered.frame.y, 40);
    ASSERT_EQ(quitGame(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, UnderAWindowManager,
                         // 1920 by 1000, as 1080 less a panel: 2x fits without the frame,
                         // not with it.
                         testing::Values(Screen{"1920x1080x24", 1920, 1080},
                                         Screen{"1920x1000x24", 1920, 1000},
                                         Screen{"1024x600x24", 1024, 600}),
                         [](const auto& named) {
                             return std::to_string(named.param.width) + "x" +
                                    std::to_string(named.param.height);
                         });

// A display number no X server of this machine has.
std::string unusedDisplay() {
    for (int number = 300 + getpid() % 500;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

using WithoutAWorkingDisplay = test::NativeBinary;

// The player is told what failed: the display named that could not be opened, or that none
// is named; and the game ends with exit code 1.
TEST_F(WithoutAWorkingDisplay, ItSaysWhichDisplayCouldNotBeOpened) {
    unsetenv("SDL_VIDEODRIVER");
    const std::string display = unusedDisplay();
    const struct {
        const char* x11;
        const char* wayland;
        std::string told;
    } cases[] = {
        {nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
        {display.c_str(), nullptr, "the display \"" + display + "\" (DISPLAY) cannot be opened"},
        {nullptr, "wayland-none",
         "the display \"wayland-none\" (WAYLAND_DISPLAY) cannot be opened"},
        {display.c_str(), "wayland-none",
         "the displays \"" + display +
             "\" (DISPLAY) and \"wayland-none\" (WAYLAND_DISPLAY) cannot be opened"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told);
        each.x11 != nullptr ? setenv("DISPLAY", each.x11, 1) : unsetenv("DISPLAY");
        each.wayland != nullptr ? setenv("WAYLAND_DISPLAY", each.wayland, 1)
                                : unsetenv("WAYLAND_DISPLAY");
        std::string said;
        EXPECT_EQ(run({}, said), 1);
        EXPECT_NE(said.find("tarblaze: no display to show the game on: " + each.told),
                  std::string::npos)
            << said;
    }
}

}  // namespace
}  // namespace tarblaze
