// Whole games played through the headless front end from the fixture's fixed seed, with
// the input scripted tick by tick. The expected tick counts and frame hashes change
// whenever the rules, the random sequence or the pictures change; after such a deliberate
// change, run the test and copy the values it reports into the expectations below.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game_state.h"
#include "game/tick.h"
#include "tests/game/game_fixture.h"

namespace tarblaze {
namespace {

constexpr int tickLimit = 100000;

// The periods the tick timer was set to, each run of repeats counted once.
std::vector<int32_t> distinctPeriods(const std::vector<int32_t>& periods) {
    std::vector<int32_t> distinct;
    std::unique_copy(periods.begin(), periods.end(), std::back_inserter(distinct));
    return distinct;
}

using ReplayTest = GameTest;

TEST_F(ReplayTest, IdlePlayerLosesEveryLife) {
    int ticks = 0;
    while (!gameOver && ticks < tickLimit) {
        runTicks(1);
        ++ticks;
    }
    ASSERT_TRUE(gameOver);
    const uint64_t lastPlayedFrame = frameHash();
    runTicks(100);

    EXPECT_LE(lives, 0);
    EXPECT_EQ(health, 100);
    EXPECT_EQ(headless.calls.livesShown.back(), lives);
    EXPECT_EQ(kills, 0u);
    EXPECT_EQ(player.x, 6);
    EXPECT_EQ(headless.calls.fireSounds, 0);
    EXPECT_GT(headless.calls.crashSounds + headless.calls.fire2Sounds, 0);
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{0});
    EXPECT_EQ(currentFrame(), roadUnder(gameOverScreen));

    EXPECT_EQ(ticks, 1171);
    EXPECT_EQ(lastPlayedFrame, 0x2e7db88977c44be8u) << std::hex << "0x" << lastPlayedFrame;
}

TEST_F(ReplayTest, AimingPlayerWinsAtTwentyFiveHundred) {
    int ticks = 0;
    while (!won && !gameOver && ticks < tickLimit) {
        input = aimAtTheLowestEnemy();
        runTicks(1);
        ++ticks;
    }
    ASSERT_TRUE(won);
    ASSERT_FALSE(gameOver);
    const uint64_t lastPlayedFrame = frameHash();
    input = {};
    runTicks(100);

    EXPECT_GE(kills, 25u);
    EXPECT_EQ(headless.calls.explodeSounds, static_cast<int>(kills));
    EXPECT_GE(headless.calls.scoresShown.back(), 2500u);
    EXPECT_TRUE(
        std::is_sorted(headless.calls.scoresShown.begin(), headless.calls.scoresShown.end()));
    EXPECT_EQ(distinctPeriods(headless.calls.timerPeriods), (std::vector<int32_t>{18, 13, 10, 5}));
    EXPECT_GT(lives, 0);
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{kills * 100});
    EXPECT_EQ(currentFrame(), roadUnder(wonScreen));

    EXPECT_EQ(ticks, 15318);
    EXPECT_EQ(lastPlayedFrame, 0xeaa056470ec12a9au) << std::hex << "0x" << lastPlayedFrame;
}

}  // namespace
}  // namespace tarblaze
