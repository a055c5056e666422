#include "game/game_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/platform.h"
#include "tests/game/game_fixture.h"

namespace tarblaze {
namespace {

using DamageTest = GameTest;

TEST_F(DamageTest, TakesHealthAndLives) {
    struct Case {
        int32_t health, lives, amount;
        int32_t healthAfter, livesAfter;
        bool gameOverAfter;
    };
    const Case cases[] = {
        {20, 3, 20, 100, 2, false},  // exactly used up: a life lost
        {21, 3, 20, 1, 3, false},
        {30, 3, 40, 100, 2, false},  // the extra 10 points are not carried over
        {20, 1, 20, 100, 0, true},   // the last life
        {20, 0, 20, 100, -1, true},  // a second loss in the same tick
        {55, 3, 0, 55, 3, false},    // only refreshes the panel
    };
    for (const Case& c : cases) {
        health = c.health;
        lives = c.lives;
        gameOver = false;
        headless.calls = {};
        applyDamage(c.amount);
        SCOPED_TRACE(testing::Message()
                     << "health " << c.health << ", lives " << c.lives << ", amount " << c.amount);
        EXPECT_EQ(health, c.healthAfter);
        EXPECT_EQ(lives, c.livesAfter);
        EXPECT_EQ(gameOver, c.gameOverAfter);
        EXPECT_EQ(headless.calls.livesShown, std::vector<int32_t>{c.livesAfter});
        EXPECT_EQ(headless.calls.healthShown, std::vector<int32_t>{c.healthAfter});
    }
}

TEST_F(DamageTest, ResetInTheMiddleOfAGameKeepsTheActorsInPlace) {
    kills = 7;
    lives = 1;
    health = 40;
    tickInterval = 10;
    gameOver = won = scoreHandedOff = true;
    player.x = 120;
    enemies[1].y = 250;

    resetGameState();

    EXPECT_EQ(kills, 0u);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(health, 100);
    EXPECT_EQ(tickInterval, 30);
    EXPECT_FALSE(gameOver || won || scoreHandedOff);
    EXPECT_EQ(headless.calls.timerPeriods, std::vector<int32_t>{30});
    EXPECT_EQ(player.x, 120);
    EXPECT_EQ(enemies[1].y, 250);
    EXPECT_TRUE(headless.calls.livesShown.empty());  // the info panel is not touched
}

// The info panel refreshes itself with applyDamage(0) from its own thread; that must
// never take a life while the game thread takes health at the same time.
TEST_F(DamageTest, PanelRefreshOnItsOwnThreadNeverCostsALife) {
    setPlatform(nullptr);  // the recording is for one thread only
    constexpr int hits = 200000;
    std::atomic<bool> done = false;
    std::thread panel([&] {
        while (!done) {
            applyDamage(0);
        }
    });
    for (int hit = 0; hit < hits; ++hit) {
        applyDamage(20);
    }
    done = true;
    panel.join();
    EXPECT_EQ(lives, 3 - hits / 5);
    EXPECT_EQ(health, 100);
}

TEST_F(DamageTest, WithoutAPlatformTheRulesRunSilently) {
    setPlatform(nullptr);
    health = 20;
    applyDamage(20);
    EXPECT_EQ(lives, 2);
    EXPECT_TRUE(headless.calls.livesShown.empty());
}

struct Played {
    uint64_t lastFrame;
    RecordedCalls calls;
};

using GameRecordTest = GameTest;

// A copy of the record is a snapshot: put back, the game plays the same ticks again,
// random rolls and pictures included.
TEST_F(GameRecordTest, RestoredCopyPlaysTheSameTicksAgain) {
    const auto play = [this](int ticks) {
        headless.calls = {};
        for (int tick = 0; tick < ticks; ++tick) {
            headless.tick(aimAtTheLowestEnemy());
        }
        return Played{frameHash(), headless.calls};
    };
    play(300);
    const GameState snapshot = game;
    const Played first = play(2500);
    ASSERT_GT(first.calls.explodeSounds, 0);  // enemies were wrecked and spawned again
    ASSERT_GT(first.calls.fire2Sounds, 0);

    game = snapshot;
    const Played again = play(2500);
    EXPECT_EQ(again.lastFrame, first.lastFrame);
    EXPECT_EQ(again.calls, first.calls);
}

// A new start resets the whole record: after a long game, the same seed plays the same
// opening as the first start did.
TEST_F(GameRecordTest, StartAfterAGameIsAsFreshAsTheFirst) {
    const auto opening = [this] {
        for (int tick = 0; tick < 200; ++tick) {
            headless.tick(aimAtTheLowestEnemy());
        }
        return Played{frameHash(), headless.calls};
    };
    const Played first = opening();
    for (int tick = 0; tick < 3000 && !gameOver; ++tick) {
        headless.tick(aimAtTheLowestEnemy());
    }
    ASSERT_GT(kills, 0u);

    headless.start(testSeed);
    const Played again = opening();
    EXPECT_EQ(again.lastFrame, first.lastFrame);
    EXPECT_EQ(again.calls, first.calls);
}

using TouchesPlayerTest = GameTest;

// The player's car (30 by 56 at 100, 420) has the columns 100, 115, 130 and the rows
// 420, 448, 476 that count.
TEST_F(TouchesPlayerTest, CountsTheCarsEdgesAndMiddleLinesInclusive) {
    struct Case {
        int32_t x, y;
        int8_t width, height;
        bool touches;
    };
    const Case cases[] = {
        {75, 400, 25, 25, true},    // reaches the left edge exactly
        {74, 400, 25, 25, false},   // one pixel short of it
        {130, 400, 25, 25, true},   // starts on the right edge
        {131, 400, 25, 25, false},  // one pixel past it
        {110, 395, 25, 25, true},   // reaches the top row exactly
        {110, 394, 25, 25, false},
        {110, 476, 25, 25, true},  // starts on the bottom row
        {110, 477, 25, 25, false},
        {102, 430, 10, 10, false},  // inside the car, but between its lines
        {102, 421, 10, 30, false},  // covers the middle row only, between columns
        {110, 421, 10, 30, true},   // covers the middle row and the middle column
    };
    player.x = 100;
    player.y = 420;
    ASSERT_EQ(player.width, 30);
    ASSERT_EQ(player.height, 56);
    for (const Case& c : cases) {
        Actor other;
        other.x = c.x;
        other.y = c.y;
        other.width = c.width;
        other.height = c.height;
        EXPECT_EQ(touchesPlayer(other), c.touches) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace tarblaze
