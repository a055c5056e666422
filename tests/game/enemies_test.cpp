#include "game/enemies.h"

#include <gtest/gtest.h>

#include "app/asset_list.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/road.h"
#include "game/sprite.h"
#include "tests/game/game_fixture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

class EnemyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        parkEnemies();
        headless.calls = {};
    }
    // Enemy i driving at (x, y) with a fresh look.
    static Actor& driving(int32_t i, int32_t x, int32_t y) {
        Actor& enemy = enemies[i];
        loadSprite(enemy, assets::en0Bmp);
        enemy.x = x;
        enemy.y = y;
        enemy.stepX = 0;
        enemy.stepY = 2;
        enemy.state = ActorState::normal;
        enemy.counter = 0;
        return enemy;
    }
    static void shotInFlight(Actor& enemy, int32_t x, int32_t y) {
        enemy.shotX = x;
        enemy.shotY = y;
        enemy.shotActive = 1;
    }
};

// An enemy in the column of the player's last shot moves 3 pixels left a tick until it
// has cleared that column or stands at the left limit; it never moves right.
TEST_F(EnemyTest, SidestepsOutOfTheColumnOfThePlayersLastShot) {
    struct Case {
        int32_t x, shotColumn, settledX;
    };
    const Case cases[] = {{100, 110, 76}, {100, 132, 97}, {100, 133, 100}, {10, 20, 6}};
    for (const Case& c : cases) {
        Actor& enemy = driving(0, c.x, -1000);
        player.shotX = c.shotColumn;  // the shot itself has ended long ago
        player.shotActive = 0;
        for (int tick = 0; tick < 20; ++tick) {
            const int32_t before = enemy.x;
            stepEnemy(0);
            ASSERT_LE(enemy.x, before);
        }
        EXPECT_EQ(enemy.x, c.settledX) << "from " << c.x << ", shot column " << c.shotColumn;
    }
}

TEST_F(EnemyTest, FiresOnlyOnTheRoadAndOneShotAtATime) {
    struct Case {
        int32_t y;
        uint8_t state, shotActive;
        bool fires;
    };
    const Case cases[] = {{-16, ActorState::normal, 0, false},
                          {-15, ActorState::normal, 0, true},
                          {100, ActorState::normal, 0, true},
                          {100, ActorState::wrecked, 0, false},
                          {100, ActorState::normal, 1, false}};
    for (const Case& c : cases) {
        Actor& enemy = driving(1, 60, c.y);
        enemy.state = c.state;
        enemy.shotActive = c.shotActive;
        enemy.shotX = enemy.shotY = 7;
        headless.calls = {};
        enemyFires(1);
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        EXPECT_EQ(headless.calls.fire2Sounds, c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_EQ(enemy.shotActive, 1);
            EXPECT_EQ(enemy.shotX, 65);
            EXPECT_EQ(enemy.shotY, c.y + 25);
        } else {
            EXPECT_EQ(enemy.shotX, 7);
        }
    }
}

TEST_F(EnemyTest, ShotFiredFromY100IsFirstDrawnAt136AsABlackDot) {
    Actor& enemy = driving(0, 60, 100);
    enemyFires(0);
    ASSERT_EQ(enemy.shotY, 125);
    clearFrameBuffer();
    scrollRoad();
    moveEnemyShots();
    EXPECT_EQ(enemy.shotY, 136);
    EXPECT_EQ(pixelAt(65, 136), 0xFF000000u);
    EXPECT_EQ(pixelAt(65, 134), 0xFF000000u);
    EXPECT_EQ(pixelAt(67, 136), 0xFF000000u);
    EXPECT_NE(pixelAt(68, 136), 0xFF000000u);  // the road beside the dot
    EXPECT_NE(pixelAt(65, 139), 0xFF000000u);
}

// The pass over the enemies' shots ends at the first one that leaves the road.
TEST_F(EnemyTest, ShotLeavingTheRoadHoldsUpTheShotsAfterIt) {
    struct Case {
        int32_t shotY[3];
        int32_t shotYAfter[3];
        uint8_t activeAfter[3];
    };
    const Case cases[] = {
        {{500, 300, 200}, {511, 300, 200}, {0, 1, 1}},
        {{300, 500, 200}, {311, 511, 200}, {1, 0, 1}},
        {{300, 200, 499}, {311, 211, 510}, {1, 1, 1}},  // 510 is still on the road
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < enemyCount; ++i) {
            shotInFlight(enemies[i], 200, c.shotY[i]);
        }
        moveEnemyShots();
        for (int32_t i = 0; i < enemyCount; ++i) {
            EXPECT_EQ(enemies[i].shotY, c.shotYAfter[i]) << "enemy " << i;
            EXPECT_EQ(enemies[i].shotActive, c.activeAfter[i]) << "enemy " << i;
        }
    }
}

// The player's box (30 by 56 at 100, 420) includes its edges; each hit costs 20.
TEST_F(EnemyTest, ShotIntoThePlayersCarCostsTwentyHealth) {
    struct Case {
        int32_t x, y;
        bool hits;
    };
    const Case cases[] = {{100, 440, true},  {130, 440, true}, {115, 420, true},
                          {115, 476, true},  {99, 440, false}, {131, 440, false},
                          {115, 419, false}, {115, 477, false}};
    player.x = 100;
    for (const Case& c : cases) {
        health = 100;
        shotInFlight(enemies[2], c.x, c.y);
        hitPlayerWithEnemyShots();
        SCOPED_TRACE(testing::Message() << "shot at " << c.x << ", " << c.y);
        EXPECT_EQ(health, c.hits ? 80 : 100);
        if (c.hits) {
            EXPECT_EQ(enemies[2].shotActive, 0);
            EXPECT_EQ(enemies[2].shotX, 0);
            EXPECT_EQ(enemies[2].shotY, 0);
        }
    }
}

// Each shot is tested against the car right after it has moved, with every other shot
// where it stands at that moment: one still to move can be caught before it leaves the
// car's box, and one that has just moved in hits in the same tick.
TEST_F(EnemyTest, EnemyShotsHitTheCarAsEachOneMoves) {
    player.x = 100;  // its box: 100 to 130 by 420 to 476
    struct Case {
        const char* what;
        int32_t firstShotY, secondShotY;
        int32_t healthAfter;
    };
    const Case cases[] = {
        {"the second shot, still to move, is in the box", 100, 470, 80},
        {"the first shot moves into the box", 415, 100, 80},
        {"both shots miss", 100, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        health = 100;
        shotInFlight(enemies[0], 115, c.firstShotY);
        shotInFlight(enemies[1], 115, c.secondShotY);
        enemies[2].shotActive = 0;
        moveEnemyShots();
        EXPECT_EQ(health, c.healthAfter);
    }
}

// A wreck rams too: a shot-down wreck lies invisible where it was hit.
TEST_F(EnemyTest, AWreckRamsToo) {
    Actor& wreck = enemies[0];
    loadSprite(wreck, "dead.bmp");
    wreck.x = player.x - 5;
    wreck.y = player.y + 5;
    wreck.state = ActorState::wrecked;
    const int32_t x = wreck.x;
    const int32_t y = wreck.y;
    ramTest(0);
    EXPECT_EQ(health, 60);
    EXPECT_EQ(headless.calls.crashSounds, 1);
    ASSERT_EQ(explosionCount, 1);
    EXPECT_EQ(explosions[0].x, x + 21);
    EXPECT_EQ(explosions[0].y, y + 21);
    EXPECT_EQ(wreck.x, 0);
    EXPECT_EQ(wreck.y, 0);
}

// Only a driving enemy sidesteps the player's shot; a wreck in its column stays put.
TEST_F(EnemyTest, AWreckDoesNotDodge) {
    Actor& wreck = enemies[0];
    loadSprite(wreck, "dead.bmp");
    wreck.x = 100;
    wreck.y = 200;
    wreck.stepX = 0;
    wreck.stepY = 0;
    wreck.state = ActorState::wrecked;
    wreck.counter = 0;
    player.shotX = 110;
    for (int tick = 0; tick < 5; ++tick) {
        stepEnemy(0);
    }
    EXPECT_EQ(wreck.x, 100);
    EXPECT_EQ(wreck.stepX, 0);
    EXPECT_EQ(wreck.state, ActorState::wrecked);
}

TEST_F(EnemyTest, RamCostsFortyHealthAndSpawnsTheEnemyAgain) {
    Actor& enemy = driving(0, 20, 390);  // its bottom row on the car's top row
    enemy.counter = 250;                 // it drove all the way down
    runTicks(1);

    EXPECT_EQ(health, 60);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(headless.calls.crashSounds, 1);
    ASSERT_EQ(explosionCount, 1);
    EXPECT_EQ(explosions[0].x, 41);
    EXPECT_EQ(explosions[0].y, 411);
    // Spawned again in the same tick, above the road.
    EXPECT_EQ(enemy.state, ActorState::normal);
    EXPECT_EQ(enemy.counter, 0);
    EXPECT_LT(enemy.y, 0);
}

TEST_F(EnemyTest, RammedWreckLiesAtTheCornerUntilItsTimeIsUp) {
    Actor& enemy = driving(0, 20, 390);
    ramTest(0);
    EXPECT_EQ(enemy.state, ActorState::wrecked);
    EXPECT_EQ(enemy.width, 42);
    EXPECT_EQ(enemy.x, 0);
    EXPECT_EQ(enemy.y, 0);
    stepEnemy(0);
    EXPECT_EQ(enemy.x, 6);  // kept on the road
    EXPECT_EQ(enemy.y, 0);  // a wreck does not drive
    EXPECT_EQ(enemy.state, ActorState::wrecked);
}

// A wreck is spawned again 201 ticks after its last spawn, whenever it was wrecked.
TEST_F(EnemyTest, WreckComesBackTwoHundredAndOneTicksAfterItsSpawn) {
    Actor& enemy = enemies[1];
    spawnEnemy(1);
    enemy.state = ActorState::wrecked;
    enemy.stepY = 0;
    for (int tick = 1; tick <= 200; ++tick) {
        stepEnemy(1);
        ASSERT_EQ(enemy.state, ActorState::wrecked) << "tick " << tick;
    }
    stepEnemy(1);
    EXPECT_EQ(enemy.state, ActorState::normal);
    EXPECT_EQ(enemy.counter, 0);
}

TEST_F(EnemyTest, SpawnsFourPixelsAboveTheHighestEnemy) {
    struct Case {
        int32_t otherY[2];
        int32_t spawnY;
    };
    struct Spawn {
        int32_t ownY;
        Case c;
    };
    // The enemy's own place counts too: one spawned again high up the road goes above
    // where it stood.
    const Spawn cases[] = {{250, {{100, 300}, -34}},   {250, {{0, 50}, -34}},
                           {250, {{-100, 300}, -134}}, {250, {{300, -60}, -94}},
                           {-200, {{100, 300}, -234}}, {-200, {{-300, 50}, -334}}};
    for (const auto& [ownY, c] : cases) {
        driving(1, 100, c.otherY[0]);
        driving(2, 150, c.otherY[1]);
        enemies[0].y = ownY;
        spawnEnemy(0);
        SCOPED_TRACE(testing::Message()
                     << "own y " << ownY << ", others " << c.otherY[0] << ", " << c.otherY[1]);
        EXPECT_EQ(enemies[0].y, c.spawnY);
        EXPECT_EQ(enemies[0].height, 30);
        EXPECT_GE(enemies[0].x, 6);
        EXPECT_LE(enemies[0].x, 202);
    }
}

TEST_F(EnemyTest, EnemyLeavingTheRoadComesBackFromTheTopAtNoCost) {
    enemies[0].y = 10;  // the other two, wrecked, further down the road
    enemies[1].y = 20;
    Actor& enemy = driving(2, 100, 511);
    stepEnemy(2);
    EXPECT_EQ(enemy.counter, 0);
    EXPECT_EQ(enemy.y, -34);
    EXPECT_EQ(health, 100);

    struct Case {
        int32_t x, y;
        bool off;
    };
    for (const Case& c : {Case{256, 512, false}, Case{257, 0, true}, Case{0, 513, true}}) {
        Actor actor;
        actor.x = c.x;
        actor.y = c.y;
        EXPECT_EQ(isOffScreen(actor), c.off) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace tarblaze
