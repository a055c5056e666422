// The pause menu and each of its entries, the overlays over it, and F2's question.

#include "game/game_state.h"
#include "tests/frontend/scripted_host.h"

namespace tarblaze::test {
namespace {

using MenuTest = FrontEndTest;

TEST_F(MenuTest, EveryEntryDoesWhatItSays) {
    start();
    ticks(3);
    tap("Escape");
    for (const char* item : {"Resume", "New game", "Help", "High scores", "Settings", "Quit"}) {
        EXPECT_TRUE(shows(item)) << item;
    }
    // Resume.
    tap("Return");
    EXPECT_FALSE(view().menuOpen);
    // Help and high scores come back to the menu, and say so.
    for (int down : {2, 3}) {
        tap("Escape");
        for (int i = 0; i < down; ++i) {
            tap("Down");
        }
        tap("Return");
        EXPECT_EQ(view().overlay, down == 2 ? 1 : 2);
        EXPECT_TRUE(shows("Esc: back to the menu"));
        tap("Escape");
        EXPECT_EQ(view().overlay, 0);
        EXPECT_TRUE(view().menuOpen);
        tap("Escape");
    }
    // Settings.
    tap("Escape");
    for (int i = 0; i < 4; ++i) {
        tap("Down");
    }
    tap("Return");
    EXPECT_TRUE(view().settingsOpen);
    tap("Escape");
    EXPECT_FALSE(view().settingsOpen);
    EXPECT_TRUE(view().menuOpen);
    // New game: the menu was the question.
    player.x = 100;
    for (int i = 0; i < 3; ++i) {  // from Settings up to New game
        tap("Up");
    }
    tap("Return");
    ticks(1);
    EXPECT_EQ(player.x, 6);
    // Quit: Up from the first goes round to it.
    tap("Escape");
    tap("Up");
    tap("Return");
    EXPECT_TRUE(host.quitAsked);
    EXPECT_TRUE(frontend::isClosed());
}

TEST_F(MenuTest, AHostThatCannotQuitHasNoQuit) {
    options.canQuit = false;
    start();
    tap("Escape");
    EXPECT_FALSE(shows("Quit"));
    tap("Up");  // round to the last: Settings
    tap("Return");
    EXPECT_TRUE(view().settingsOpen);
}

// F2 asks; over it F1's help is closed by Esc first; only Y says yes.
TEST_F(MenuTest, EscClosesWhatIsOnScreenAndOnlyYStartsANewGame) {
    start();
    ticks(3);
    applyDamage(40);
    tap("F2");
    EXPECT_TRUE(view().askingNewGame);
    tap("F1");
    EXPECT_EQ(view().overlay, 1);
    tap("Escape");
    EXPECT_EQ(view().overlay, 0);
    EXPECT_TRUE(view().askingNewGame);
    for (const char* no : {"Return", "Space", "F2"}) {
        tap(no);
        EXPECT_TRUE(view().askingNewGame) << no;
    }
    tap("Escape");
    EXPECT_FALSE(view().askingNewGame);
    EXPECT_EQ(health, 60);
    tap("F2");
    tap("N");  // no: the game goes on as it was
    const int32_t y = enemies[0].y;
    ticks(3);
    EXPECT_NE(enemies[0].y, y);
    EXPECT_EQ(health, 60);
    tap("F2");
    tap("Y");
    ticks(1);
    EXPECT_EQ(health, 100);
    // Once the game is over F2 starts the next at once.
    gameOver = true;
    ticks(1);
    tap("F2");
    ticks(1);
    EXPECT_FALSE(gameOver);
}

// P pauses without the menu; the menu pauses too, and Esc leaves it for the game.
TEST_F(MenuTest, PPausesAndTheMenuPausesWithoutIt) {
    start();
    ticks(2);
    const auto moves = [&] {
        const int32_t y = enemies[0].y;
        ticks(3);
        return enemies[0].y != y;
    };
    tap("P");
    EXPECT_FALSE(moves());
    EXPECT_FALSE(view().menuOpen);
    tap("P");
    EXPECT_TRUE(moves());
    tap("Escape");
    EXPECT_TRUE(shows("Paused"));
    EXPECT_FALSE(moves());
    tap("Escape");
    EXPECT_TRUE(moves());
}

// The strip's key help names the pad's buttons as the pad reads them.
TEST_F(MenuTest, TheStripNamesPadButtonsAsThePadDoes) {
    start();
    EXPECT_TRUE(shows("D-pad left"));
    EXPECT_FALSE(shows("dpleft"));
}

}  // namespace
}  // namespace tarblaze::test
