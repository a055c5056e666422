// Only one copy runs in a logon; a copy that ended in any way leaves no trace that
// keeps the next one out.

#include <gtest/gtest.h>

#include "app/asset_list.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

TEST(SingleInstance, ASecondCopyEndsAtOnceWithoutAWindowAndLeavesTheFirstAlone) {
    GameCopy first;
    ASSERT_TRUE(first.start());
    HWND firstWindow = first.waitForGameWindow();
    ASSERT_NE(firstWindow, nullptr);
    // A start-up that ran would delete the user's file and restore the changed one.
    ASSERT_TRUE(writeWholeFile(first.dataFolder() + "\\" + assets::plyBmp, "changed by the user"));
    ASSERT_TRUE(writeWholeFile(first.dataFolder() + "\\mine.txt", "kept"));

    GameCopy second(first.folder());
    ASSERT_TRUE(second.start());
    bool secondShowedAWindow = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            secondShowedAWindow = secondShowedAWindow || !second.windows().empty();
            return !second.running();
        },
        milliseconds(20000)));  // a cold Wine start on a loaded machine can take seconds
    EXPECT_EQ(second.waitForExit(milliseconds(0)), std::optional<DWORD>(0));
    EXPECT_FALSE(secondShowedAWindow);

    EXPECT_TRUE(readWholeFile(first.dataFolder() + "\\" + assets::plyBmp) == "changed by the user")
        << "the second copy rewrote the data files";
    EXPECT_TRUE(fileExists(first.dataFolder() + "\\mine.txt"));
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(IsWindowVisible(firstWindow));
}

TEST(SingleInstance, AKilledCopyDoesNotKeepTheNextStartOut) {
    GameCopy killed;
    ASSERT_TRUE(killed.start());
    ASSERT_NE(killed.waitForGameWindow(), nullptr);
    killed.kill();
    ASSERT_FALSE(killed.running());

    GameCopy next(killed.folder());
    ASSERT_TRUE(next.start());
    EXPECT_NE(next.waitForGameWindow(), nullptr);
}

}  // namespace
}  // namespace tarblaze::test
