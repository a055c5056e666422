// The game window as the player sees it: its frame, its place among the windows and
// the picture in its client area.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/support/win32_game_harness.h"

namespace tarblaze::harness {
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

}  // namespace
}  // namespace tarblaze::harness
