// The real tarblaze binary: its command line, and a game in a real X11 window of an
// Xvfb of the test's own, with keys pressed by xdotool and the window captured by
// ImageMagick's import.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/asset_table.h"
#include "native/replay_file.h"
#include "native/settings_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"
#include "video/image.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

using namespace std::chrono_literals;

// Starts a program with its output into files; returns its process id.
pid_t launch(const std::vector<std::string>& arguments, const std::string& output) {
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 1);
        dup2(file, 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The exit code, or -1 when it did not end within the time.
int waitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class NativeBinary : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const std::string path = (folder.path() / name).string();
            std::filesystem::create_directories(path);
            setenv(name, path.c_str(), 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Runs the game to its end; its exit code and what it said.
    int run(const std::vector<std::string>& arguments, std::string& said) {
        std::vector<std::string> line{TARBLAZE_NATIVE_GAME};
        line.insert(line.end(), arguments.begin(), arguments.end());
        const std::string output = (folder.path() / "said.txt").string();
        const int code = waitFor(launch(line, output), 20s);
        const std::vector<uint8_t> bytes = test::readWholeFile(output);
        said.assign(bytes.begin(), bytes.end());
        return code;
    }

    test::TempFolder folder;
};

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
bool holdsTerminalControls(const std::string& said) {
    return std::any_of(said.begin(), said.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7f;
    });
}

// What the player's files and command line hold is quoted with its control characters
// written out: it neither clears the terminal nor sets its title, and a NUL cuts nothing.
TEST_F(NativeBinary, QuotedTextNeverDrivesTheTerminal) {
    std::string said;
    EXPECT_EQ(run({"--bogus\x1b]0;TITLE\x07"}, said), 2);
    EXPECT_FALSE(holdsTerminalControls(said)) << said;
    EXPECT_NE(said.find("\"--bogus\\x1b]0;TITLE\\x07\""), std::string::npos) << said;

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

// An X server of the test's own on a display it picks itself.
class Xvfb {
  public:
    explicit Xvfb(const std::filesystem::path& folder) {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        server_ = fork();
        if (server_ == 0) {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            const std::string log = (folder / "xvfb.log").string();
            const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(pipeEnds[1]);
        // The server writes its display's number and a line feed once it is ready.
        std::string number;
        char ch = 0;
        while (read(pipeEnds[0], &ch, 1) == 1 && ch != '\n') {
            number += ch;
        }
        close(pipeEnds[0]);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
            display_ = ":" + number;
        }
    }
    ~Xvfb() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t server_ = -1;
    std::string display_;
};

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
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
    std::this_thread::sleep_for(300ms);
    const LoadedSettings saved =
        loadSettings((folder.path() / "XDG_CONFIG_HOME" / "tarblaze" / "settings.ini").string(),
                     [](std::string_view) { return true; });
    EXPECT_TRUE(saved.settings.mute);
    EXPECT_EQ(saved.settings.scale, std::nullopt);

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
