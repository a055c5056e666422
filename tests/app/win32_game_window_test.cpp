// The game window as the player sees it: its frame, its place among the windows and
// the picture in its client area.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

TEST(GameWindow, IsAFixedSizeTopmostToolWindowWithOnlyACloseBox) {
    GameCopy game;
    ASSERT_TRUE(game.start());
    HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);

    WindowFacts facts = describeWindow(window);
    EXPECT_EQ(facts.className, "Tar_Blaze");
    EXPECT_EQ(facts.title, "Tarblaze : Game Window");
    // Above ordinary windows, with a small caption and no taskbar button.
    EXPECT_EQ(facts.exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0x88u);
    EXPECT_EQ(facts.style & 0x10C81000u, 0x10C81000u);
    EXPECT_EQ(facts.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_EQ(facts.windowRect.right - facts.windowRect.left, 256);
    EXPECT_EQ(facts.windowRect.bottom - facts.windowRect.top, 512);
    // The frame and caption take their share; what is left is a road of about 256 by 512.
    EXPECT_GT(facts.clientWidth, 200);
    EXPECT_GT(facts.clientHeight, 400);
}

TEST(GameWindow, ShowsTheClearedFrameBufferOverTheWholeClientArea) {
    GameCopy game;
    // A file in the place of the data folder keeps every picture from being written,
    // so nothing is ever drawn over the cleared, black FrameBuffer.
    ASSERT_TRUE(writeWholeFile(game.dataFolder(), "not a folder"));
    ASSERT_TRUE(game.start());
    HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);

    // The window has been painted many times by the time the panel has opened.
    ASSERT_NE(game.waitForInfoPanel(), nullptr);
    std::this_thread::sleep_for(milliseconds(300));

    // Any pixel not painted from the FrameBuffer shows the white class background.
    Picture picture = captureClient(window);
    WindowFacts facts = describeWindow(window);
    ASSERT_EQ(picture.width, facts.clientWidth);
    ASSERT_EQ(picture.height, facts.clientHeight);
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0x000000u),
              static_cast<std::ptrdiff_t>(picture.pixels.size()));
    EXPECT_TRUE(game.running());
}

TEST(GameWindow, ShowsTheRoadMovingFromTickToTick) {
    GameCopy game;
    ASSERT_TRUE(game.start());
    HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);

    Picture first;
    ASSERT_TRUE(waitUntil(
        [&] {
            first = captureClient(window);
            return std::any_of(first.pixels.begin(), first.pixels.end(),
                               [](uint32_t pixel) { return pixel != 0x000000; });
        },
        milliseconds(3000)));
    EXPECT_TRUE(waitUntil([&] { return captureClient(window).pixels != first.pixels; },
                          milliseconds(3000)));
}

// Wine reports no processor times for other processes, so they are read where the
// host keeps them: the Unix process whose command line names the game's folder (Wine
// shows the host's root as Z:). Seconds of user and system time; nothing when the
// process is not found.
std::optional<double> hostProcessorSeconds(const std::string& gameFolder) {
    const std::string folderName = gameFolder.substr(gameFolder.rfind('\\') + 1);
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<double> seconds;
    do {
        const std::string name = entry.cFileName;
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::optional<std::string> commandLine =
            readWholeFile("Z:\\proc\\" + name + "\\cmdline");
        if (!commandLine || commandLine->find(folderName) == std::string::npos) {
            continue;
        }
        const std::optional<std::string> stat = readWholeFile("Z:\\proc\\" + name + "\\stat");
        if (!stat || stat->rfind(')') == std::string::npos) {
            continue;
        }
        // After the name in parentheses: state (field 3) ... utime (14) and stime (15),
        // in ticks of 1/100 s.
        std::istringstream fields(stat->substr(stat->rfind(')') + 2));
        std::string field;
        for (int number = 3; number < 14 && fields >> field; ++number) {
        }
        uint64_t user = 0;
        uint64_t system = 0;
        if (fields >> user >> system) {
            seconds = static_cast<double>(user + system) / 100.0;
        }
    } while (!seconds && FindNextFileA(search, &entry));
    FindClose(search);
    return seconds;
}

// The loop sleeps whenever its queue is empty: a paused game (the panel in front)
// repaints and ticks but leaves the processor idle most of the time. A loop that spun
// without its sleep would keep one core busy.
TEST(GameWindow, APausedGameLeavesTheProcessorMostlyIdle) {
    GameCopy game;
    ASSERT_TRUE(game.start());
    ASSERT_NE(game.waitForGameWindow(), nullptr);
    ASSERT_NE(game.waitForInfoPanel(), nullptr);
    std::this_thread::sleep_for(milliseconds(500));  // past the start's own work

    const std::optional<double> before = hostProcessorSeconds(game.folder());
    ASSERT_TRUE(before.has_value()) << "the game's process is not found among the host's";
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(milliseconds(3000));
    const double used = hostProcessorSeconds(game.folder()).value_or(0.0) - *before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(used / wall, 0.3) << used << " s of processor time in " << wall << " s";
}

}  // namespace
}  // namespace tarblaze::test
