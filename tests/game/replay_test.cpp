// Whole games played through gameTick alone, from the fixture's fixed seed, with keys
// scripted tick by tick. The expected tick counts and frame hashes change whenever the
// rules, the random sequence or the pictures change; after such a deliberate change,
// run the test and copy the values it reports into the expectations below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/game_state.h"
#include "game/tick.h"
#include "tests/game/game_fixture.h"

namespace tarblaze {
namespace {

constexpr int tickLimit = 100000;

bool overlaps(int32_t from, int32_t to, int32_t otherFrom, int32_t otherTo) {
    return from <= otherTo && otherFrom <= to;
}

// Would the car at x soon be hit by an enemy shot or rammed by a car (a wreck too)?
bool isSafeAt(int32_t x) {
    for (const Actor& enemy : enemies) {
        const bool carNear = enemy.y + enemy.height >= 340 && enemy.y <= 480;
        if (carNear && overlaps(x - 3, x + 33, enemy.x, enemy.x + enemy.width)) {
            return false;
        }
        const bool shotNear = enemy.shotActive && enemy.shotY >= 230 && enemy.shotY <= 480;
        if (shotNear && overlaps(x - 3, x + 33, enemy.shotX, enemy.shotX)) {
            return false;
        }
    }
    return true;
}

// A player who keeps out of harm's way, steers under the lowest driving enemy still
// far enough up the road and fires when the shot column is at its left edge (the
// enemy sidesteps to the left, so it stays in the shot's way longest).
std::set<Key> aimAtTheLowestEnemy() {
    const Actor* target = nullptr;
    for (const Actor& enemy : enemies) {
        if (enemy.state == ActorState::normal && enemy.y <= 330 &&
            (target == nullptr || enemy.y > target->y)) {
            target = &enemy;
        }
    }
    int32_t wanted = target != nullptr ? std::clamp(target->x - 14, 6, 214) : player.x;
    if (!isSafeAt(player.x)) {
        for (int32_t distance = 0; distance < 220; distance += 2) {
            if (player.x - distance >= 6 && isSafeAt(player.x - distance)) {
                wanted = player.x - distance;
                break;
            }
            if (player.x + distance <= 214 && isSafeAt(player.x + distance)) {
                wanted = player.x + distance;
                break;
            }
        }
    }
    int bestStep = 0;
    int bestCost = 1 << 30;
    for (int step : {0, -2, 2}) {
        const int32_t next = std::clamp(player.x + step, 6, 214);
        const int cost = (isSafeAt(next) ? 0 : 1000) + std::abs(next - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            bestStep = step;
        }
    }
    std::set<Key> keys;
    if (bestStep < 0) {
        keys.insert(Key::Left);
    }
    if (bestStep > 0) {
        keys.insert(Key::Right);
    }
    const int32_t column = player.x + 14;
    if (target != nullptr && !player.shotActive && target->y >= 230 && column >= target->x &&
        column <= target->x + 4) {
        keys.insert(Key::Space);
    }
    return keys;
}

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
    EXPECT_EQ(fake.calls.livesShown.back(), lives);
    EXPECT_EQ(kills, 0u);
    EXPECT_EQ(player.x, 6);
    EXPECT_EQ(fake.calls.fireSounds, 0);
    EXPECT_GT(fake.calls.crashSounds + fake.calls.fire2Sounds, 0);
    EXPECT_EQ(fake.calls.highScores, std::vector<uint32_t>{0});
    EXPECT_EQ(currentFrame(), roadUnder(gameOverScreen));

    EXPECT_EQ(ticks, 1171);
    EXPECT_EQ(lastPlayedFrame, 0x2e7db88977c44be8u) << std::hex << "0x" << lastPlayedFrame;
}

TEST_F(ReplayTest, AimingPlayerWinsAtTwentyFiveHundred) {
    int ticks = 0;
    while (!won && !gameOver && ticks < tickLimit) {
        fake.held = aimAtTheLowestEnemy();
        runTicks(1);
        ++ticks;
    }
    ASSERT_TRUE(won);
    ASSERT_FALSE(gameOver);
    const uint64_t lastPlayedFrame = frameHash();
    fake.held = {};
    runTicks(100);

    EXPECT_GE(kills, 25u);
    EXPECT_EQ(fake.calls.explodeSounds, static_cast<int>(kills));
    EXPECT_GE(fake.calls.scoresShown.back(), 2500u);
    EXPECT_TRUE(std::is_sorted(fake.calls.scoresShown.begin(), fake.calls.scoresShown.end()));
    EXPECT_EQ(distinctPeriods(fake.calls.timerPeriods), (std::vector<int32_t>{18, 13, 10, 5}));
    EXPECT_GT(lives, 0);
    EXPECT_EQ(fake.calls.highScores, std::vector<uint32_t>{kills * 100});
    EXPECT_EQ(currentFrame(), roadUnder(wonScreen));

    EXPECT_EQ(ticks, 15318);
    EXPECT_EQ(lastPlayedFrame, 0xeaa056470ec12a9au) << std::hex << "0x" << lastPlayedFrame;
}

}  // namespace
}  // namespace tarblaze
