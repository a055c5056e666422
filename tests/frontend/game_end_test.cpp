// The end of a game: the record's name entry, then Enter, Space, Start, a tap or a touch
// button for the
// next game after a moment.

#include "game/game_state.h"
#include "tests/frontend/scripted_host.h"
#include "ui/high_scores.h"
#include "ui/window_picture.h"

namespace tarblaze::test {
namespace {

using GameEndTest = FrontEndTest;

TEST_F(GameEndTest, AfterAMomentEnterSpaceStartOrATapStartsTheNext) {
    start();
    for (int how = 0; how < 6; ++how) {
        SCOPED_TRACE(how);
        endTheGame(0);
        ticks(1);
        const auto act = [&] {
            if (how == 0) {
                tap("Return");
            } else if (how == 1) {
                tap("Space");
            } else if (how == 2) {
                button("start", true);
                button("start", false);
            } else if (how == 3) {
                frontend::tapped(nowNs);
            } else if (how == 4) {
                frontend::touchChanged(false, false, true, nowNs);  // the on-screen fire
                frontend::touchChanged(false, false, false, nowNs);
            } else {
                frontend::touchChanged(true, false, false, nowNs);  // the on-screen ◀
                frontend::touchChanged(false, false, false, nowNs);
            }
        };
        act();  // too soon: a key held from the last shot
        ticks(1);
        EXPECT_TRUE(gameOver);
        EXPECT_FALSE(shows("Enter: new game"));
        wait(1000);
        EXPECT_TRUE(shows("Enter: new game"));
        act();
        ticks(1);
        EXPECT_FALSE(gameOver);
    }
}

// Alt+Enter at the end is fullscreen, not a new game.
TEST_F(GameEndTest, AltEnterAtTheEndIsFullscreen) {
    start();
    endTheGame(0);
    ticks(1);
    wait(1500);
    press("Return", true);
    ticks(1);
    EXPECT_TRUE(gameOver);
    EXPECT_TRUE(host.fullscreen);
}

// The name is typed with the host's text input on; Space typed as part of it or right
// after storing it does not start a game: the moment counts from the name's storing.
TEST_F(GameEndTest, TheNameIsStoredAndTheMomentCountsAnew) {
    start();
    endTheGame(3);
    ticks(1);
    ASSERT_TRUE(view().nameEntryOpen);
    EXPECT_TRUE(host.textInput);
    wait(2000);
    type("Ann");
    tap("Return");
    EXPECT_FALSE(host.textInput);
    EXPECT_EQ(storedEntries(), std::vector<std::string>{entryText(300, "Ann")});
    tap("Space");
    ticks(1);
    EXPECT_TRUE(gameOver);
    wait(1000);
    tap("Space");
    ticks(1);
    EXPECT_FALSE(gameOver);
}

// A name takes no more than the high-score list shows whole.
TEST_F(GameEndTest, ANameTakesNoMoreThanTheListShows) {
    start();
    endTheGame(3);
    ticks(1);
    type(std::string(70, 'W'));
    tap("Return");
    const std::vector<std::string> entries = storedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_LE(textWidth(entries[0]), windowPictureWidth - 4 * 6);
    EXPECT_GT(entries[0].size(), std::string("0300 -->WWW").size());
}

// A full table asks no name and says why first.
TEST_F(GameEndTest, AFullTableSaysWhyBeforeAnyName) {
    std::vector<std::string> full;
    for (int i = 0; i < maxEntriesRead; ++i) {
        full.push_back(entryText(static_cast<uint32_t>(i == 0 ? 1 : 0), "A"));
    }
    storeTable(full);
    start();
    endTheGame(3);
    ticks(1);
    EXPECT_FALSE(view().nameEntryOpen);
    EXPECT_EQ(view().notice, "the high-score table is full, so this record cannot be stored");
}

// Closing the window while the name is typed stores it.
TEST_F(GameEndTest, ClosingStoresTheNameAsTyped) {
    start();
    endTheGame(3);
    ticks(1);
    type("Bo");
    frontend::closeRequested(nowNs);
    EXPECT_EQ(storedEntries(), std::vector<std::string>{entryText(300, "Bo")});
}

}  // namespace
}  // namespace tarblaze::test
