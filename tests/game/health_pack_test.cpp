#include "game/health_pack.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/random.h"
#include "tests/game/game_fixture.h"

namespace tarblaze {
namespace {

using HealthPackTest = GameTest;

TEST_F(HealthPackTest, ComesOntoTheRoadOnceInAThousandTicksAtTheTop) {
    int arrivals = 0;
    for (int tick = 0; tick < 200000; ++tick) {
        healthPack.state = ActorState::normal;
        healthPack.y = 77;
        rollHealthPack();
        if (healthPack.state == ActorState::onRoad) {
            ++arrivals;
            ASSERT_EQ(healthPack.y, -30);
            ASSERT_GE(healthPack.x, 0);
            ASSERT_LE(healthPack.x, 250);
        } else {
            ASSERT_EQ(healthPack.y, 77);
        }
    }
    EXPECT_NEAR(arrivals, 200, 45);
}

TEST_F(HealthPackTest, NeverComesWhileAnotherIsOnTheRoad) {
    healthPack.state = ActorState::onRoad;
    healthPack.x = 50;
    healthPack.y = 100;
    for (int tick = 0; tick < 20000; ++tick) {
        rollHealthPack();
    }
    EXPECT_EQ(healthPack.x, 50);
    EXPECT_EQ(healthPack.y, 100);
}

// From its arrival at -30 the pack is drawn on 541 ticks, a pixel lower each time.
TEST_F(HealthPackTest, DriftsDownAndLeavesTheRoadAfter541Ticks) {
    parkEnemies();
    player.x = 6;
    healthPack.state = ActorState::onRoad;
    healthPack.x = 200;
    healthPack.y = -30;
    int ticksOnRoad = 0;
    for (int tick = 1; tick <= 600 && healthPack.state == ActorState::onRoad; ++tick) {
        driftHealthPack();
        if (healthPack.state == ActorState::onRoad) {
            ++ticksOnRoad;
            EXPECT_EQ(healthPack.y, -30 + tick);
        }
    }
    EXPECT_EQ(ticksOnRoad, 541);
}

TEST_F(HealthPackTest, IsDrawnWhereItIs) {
    parkEnemies();
    healthPack.state = ActorState::onRoad;
    healthPack.x = 150;
    healthPack.y = 99;  // the drift of the tick takes it to 100
    runTicks(1);
    const std::vector<uint32_t> frame = currentFrame();
    const std::vector<uint32_t> pack = imageAlone(healthPack, 150, 100);
    for (int32_t y = 100; y < 125; ++y) {
        for (int32_t x = 150; x < 175; ++x) {
            ASSERT_EQ(frame[y * frameWidth + x], pack[y * frameWidth + x]) << x << ", " << y;
        }
    }
}

// A life, not health; and only once the pack covers one of the car's three rows.
TEST_F(HealthPackTest, PickingItUpGivesALife) {
    parkEnemies();
    health = 60;
    healthPack.state = ActorState::onRoad;
    healthPack.x = player.x;
    for (int32_t y : {421, 422}) {  // between the car's top row (420) and middle row (448)
        healthPack.y = y;
        drawAndPickUpHealthPack();
        ASSERT_EQ(healthPack.state, ActorState::onRoad) << "at " << y;
    }
    healthPack.y = 423;  // now reaches the middle row
    drawAndPickUpHealthPack();
    EXPECT_EQ(healthPack.state, ActorState::normal);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(health, 60);
    EXPECT_EQ(headless.calls.livesShown, std::vector<int32_t>{4});
    EXPECT_EQ(headless.calls.healthShown, std::vector<int32_t>{60});
}

}  // namespace
}  // namespace tarblaze
