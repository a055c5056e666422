/*
 * Drives the player's car and shot and checks the outcome three ways: in the game's shared state,
 * in pixels of the frame buffer, and in the calls the headless front end has recorded. Some tests
 * run whole ticks with scripted input, while others place a shot by hand and call one step of the
 * tick directly, so nothing else moves or draws. The enemies are parked first, wrecked and far
 * above the road, so that they can't disturb the run; the hit tests then bring back just the ones
 * they need.
 */
#include "game/player.h"

#include <gtest/gtest.h>

#include <set>

#include "app/asset_list.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/sprite.h"
#include "tests/game/game_fixture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

using PlayerTest = GameTest;

TEST_F(PlayerTest, ArrowKeysSteerTheCarWithinTheRoad) {
    struct Case {
        int32_t x;
        bool left, right;
        int32_t xAfter;
    };
    // A step is 2 pixels and the car stays within 6 to 214. From 7 a step left gives 5, which
    // becomes 6; from 213 a step right gives 215, which becomes 214.
    const Case cases[] = {
        {100, true, false, 98},  {100, false, true, 102},
        {100, true, true, 100},                        // both held: no move
        {8, true, false, 6},     {7, true, false, 6},  // 5, kept at the left limit
        {212, false, true, 214}, {213, false, true, 214},
    };
    parkEnemies();
    for (const Case& c : cases) {
        player.x = c.x;
        input.steerLeft = c.left;
        input.steerRight = c.right;
        runTicks(1);
        EXPECT_EQ(player.x, c.xAfter) << "from " << c.x;
    }
}

// A held Space fires a shot that climbs 10 pixels a tick from 420 to 10, drawn 42
// times; it ends in its 43rd tick and the next tick fires the next one.
TEST_F(PlayerTest, ShotClimbsAndFlickersUntilItLeavesTheRoad) {
    parkEnemies();
    input.fire = true;
    std::vector<int> firingTicks;
    std::set<uint32_t> shades;
    // Two flights of 43 ticks and the first tick of a third: 2 * 43 + 1 = 87.
    for (int tick = 1; tick <= 87; ++tick) {
        const int soundsBefore = headless.calls.fireSounds;
        runTicks(1);
        if (headless.calls.fireSounds != soundsBefore) {
            firingTicks.push_back(tick);
        }
        // Counts 1 to 43 and starts again: ticks 1, 44 and 87 all give 1, the firing ticks
        // expected below.
        const int ticksInFlight = (tick - 1) % 43 + 1;
        if (ticksInFlight == 43) {
            EXPECT_FALSE(player.shotActive);
            for (int32_t y = 0; y < frameHeight; ++y) {
                ASSERT_FALSE(isPlayerShotColour(pixelAt(20, y))) << "tick " << tick;
            }
        } else {
            // The car stands at 6, so its shot flies in column 20. The first tick of a flight
            // gives row 420, the 42nd row 10.
            const uint32_t shot = pixelAt(20, 430 - 10 * ticksInFlight);
            ASSERT_TRUE(isPlayerShotColour(shot)) << "tick " << tick << std::hex << " " << shot;
            shades.insert(shot);
        }
    }
    EXPECT_EQ(firingTicks, (std::vector<int>{1, 44, 87}));
    EXPECT_GT(shades.size(), 10u);
}

// The shot's shade: green from the first draw (0 to 20), then blue from the second
// (0 to 30), under full red.
TEST_F(PlayerTest, ShotShadeTakesGreenThenBlueFromTheDice) {
    parkEnemies();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // The same seed is set twice: first to foresee the two draws, then to let movePlayerShot
        // make them itself. One more draw before them, or blue before green, would change the
        // expected shade.
        seedRandom(seed);
        const uint32_t green = static_cast<uint32_t>(round(random() * 20));
        const uint32_t blue = static_cast<uint32_t>(round(random() * 30));
        seedRandom(seed);
        player.shotActive = 1;
        player.shotX = 100;
        player.shotY = 300;
        clearFrameBuffer();
        movePlayerShot();
        // The shot moves before it is drawn, so one placed at 300 shows at 290. Green 20 and blue
        // 30 would give 0xFFFF141E.
        EXPECT_EQ(pixelAt(100, 290), 0xFFFF0000u | green << 8 | blue) << "seed " << seed;
    }
}

TEST_F(PlayerTest, ShotStartsFourteenPixelsRightOfTheCar) {
    parkEnemies();
    input.fire = true;
    for (auto [x, column] : {std::pair{6, 20}, std::pair{214, 228}}) {
        // The shot of the previous round is still in flight, and a held Space fires only when
        // there is none.
        player.shotActive = 0;
        player.x = x;
        runTicks(1);
        EXPECT_EQ(player.shotX, column);
        EXPECT_TRUE(isPlayerShotColour(pixelAt(column, 420)));
    }
}

class ShotHitTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        parkEnemies();
        // Forgets the calls made while setting up, so that a test counts its own sounds only.
        headless.calls = {};
    }
    // The steps are not zero, so that finding them zero after a hit shows that the wreck was
    // stopped.
    static void driving(Actor& enemy, int32_t x, int32_t y) {
        enemy.x = x;
        enemy.y = y;
        enemy.stepX = -3;
        enemy.stepY = 2;
        enemy.state = ActorState::normal;
    }
    static void shotAt(int32_t x, int32_t y) {
        player.shotX = x;
        player.shotY = y;
        player.shotActive = 1;
    }
};

// The enemy's box (32 by 30 at 100, 200) includes its right and bottom edges.
TEST_F(ShotHitTest, WrecksTheEnemyWhoseBoxHoldsTheShot) {
    struct Case {
        int32_t x, y;
        bool hits;
    };
    // Right edge 100 + 32 = 132 and bottom edge 200 + 30 = 230 still hit; one pixel beyond any of
    // the four sides misses.
    const Case cases[] = {{100, 200, true},  {132, 215, true}, {116, 230, true}, {133, 215, false},
                          {116, 231, false}, {99, 215, false}, {116, 199, false}};
    for (const Case& c : cases) {
        // A hit leaves the enemy with the wreck's wider picture, so each case needs the car's
        // picture, and with it the 32 by 30 box, loaded again.
        loadSprite(enemies[0], assets::en1Bmp);
        driving(enemies[0], 100, 200);
        kills = 0;
        explosionCount = 0;
        headless.calls = {};
        shotAt(c.x, c.y);

        hitEnemiesWithShot();

        SCOPED_TRACE(testing::Message() << "shot at " << c.x << ", " << c.y);
        EXPECT_EQ(kills, c.hits ? 1u : 0u);
        EXPECT_EQ(player.shotActive, c.hits ? 0 : 1);
        EXPECT_EQ(headless.calls.explodeSounds, c.hits ? 1 : 0);
        EXPECT_EQ(explosionCount, c.hits ? 1 : 0);
        if (c.hits) {
            EXPECT_EQ(enemies[0].state, ActorState::wrecked);
            EXPECT_EQ(enemies[0].width, 42);
            EXPECT_EQ(enemies[0].stepX, 0);
            EXPECT_EQ(enemies[0].stepY, 0);
            EXPECT_EQ(enemies[0].x, 100);  // the wreck stays where it was hit
            // 100 + 21, half the wreck's width of 42, not half the car's 32.
            EXPECT_EQ(explosions[0].x, 121);
            EXPECT_EQ(explosions[0].y, 221);
        }
    }
}

TEST_F(ShotHitTest, OneShotWrecksEveryEnemyItIsIn) {
    loadSprite(enemies[0], assets::en0Bmp);
    loadSprite(enemies[2], assets::en2Bmp);
    driving(enemies[0], 100, 200);
    driving(enemies[2], 110, 190);
    // This point lies in both boxes, so the first hit must not keep the second enemy from being
    // tested.
    shotAt(120, 210);

    hitEnemiesWithShot();

    EXPECT_EQ(kills, 2u);
    EXPECT_EQ(headless.calls.explodeSounds, 2);
    ASSERT_EQ(explosionCount, 2);
    EXPECT_EQ(explosions[0].x, 121);
    EXPECT_EQ(explosions[1].x, 131);
    EXPECT_EQ(explosions[1].y, 211);
    EXPECT_EQ(enemies[1].state, ActorState::wrecked);  // the parked one, untouched
    EXPECT_EQ(enemies[1].y, -1000);
}

TEST_F(ShotHitTest, FliesThroughAWreck) {
    // The state is still wrecked from the parking; only the picture and the place change, which
    // puts the wreck in the shot's way.
    loadSprite(enemies[0], assets::deadBmp);
    enemies[0].x = 100;
    enemies[0].y = 200;
    shotAt(120, 250);
    runTicks(10);
    EXPECT_EQ(kills, 0u);
    EXPECT_EQ(player.shotActive, 1);
    EXPECT_EQ(player.shotY, 150);
    EXPECT_EQ(explosionCount, 0);
}

}  // namespace
}  // namespace tarblaze
