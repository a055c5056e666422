#include "game/tick.h"

#include <gtest/gtest.h>

#include "app/asset_list.h"
#include "game/enemies.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "game/sprite.h"
#include "tests/game/game_fixture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

using TickTest = GameTest;

TEST_F(TickTest, FirstTickAfterNewGameShowsScoreZero) {
    runTicks(1);
    EXPECT_EQ(headless.calls.scoresShown, std::vector<uint32_t>{0});
}

// The game speeds up with the score and is won at 2500; the speed is set again in
// every tick from 500 on.
TEST_F(TickTest, ScoreSetsTheTickPeriod) {
    struct Case {
        uint32_t kills;
        int32_t period;
        bool restarts, wins;
    };
    const Case cases[] = {{0, 30, false, false}, {4, 30, false, false}, {5, 18, true, false},
                          {9, 18, true, false},  {10, 13, true, false}, {14, 13, true, false},
                          {15, 10, true, false}, {19, 10, true, false}, {20, 5, true, false},
                          {24, 5, true, false},  {25, 30, false, true}, {40, 30, false, true}};
    parkEnemies();
    for (const Case& c : cases) {
        kills = c.kills;
        tickInterval = 30;
        won = false;
        headless.calls = {};
        runTicks(2);
        SCOPED_TRACE(testing::Message() << c.kills << " kills");
        EXPECT_EQ(headless.calls.scoresShown.front(), c.kills * 100);
        EXPECT_EQ(tickInterval, c.period);
        EXPECT_EQ(won, c.wins);
        const std::vector<int32_t> restarts =
            c.restarts ? std::vector{c.period, c.period} : std::vector<int32_t>{};
        EXPECT_EQ(headless.calls.timerPeriods, restarts);
    }
}

// Later drawings cover earlier ones: road, health pack, player, enemies, enemy shots,
// the player's shot, explosions.
TEST_F(TickTest, DrawsTheSceneBackToFront) {
    parkEnemies();
    Actor& car = enemies[1];
    loadSprite(car, assets::en0Bmp);
    car.x = 100;
    car.y = 200;
    car.stepY = 2;
    car.state = ActorState::normal;
    for (bool withExplosion : {false, true}) {
        car.y = 200;  // drawn at 202
        healthPack.state = ActorState::onRoad;
        healthPack.x = player.x;
        healthPack.y = 439;      // under the car, picked up after it has been drawn
        enemies[0].shotX = 110;  // over the enemy car
        enemies[0].shotY = 205;
        enemies[0].shotActive = 1;
        enemies[2].shotX = 150;  // where the player's shot is
        enemies[2].shotY = 289;
        enemies[2].shotActive = 1;
        player.shotX = 150;
        player.shotY = 310;
        player.shotActive = 1;
        explosionCount = 0;
        if (withExplosion) {
            addExplosion(150, 300);
        }
        const std::vector<uint32_t> playerCar = imageAlone(player, 6, 420);
        runTicks(1);
        SCOPED_TRACE(withExplosion ? "with an explosion" : "without");

        for (int32_t y = 420; y < 476; ++y) {
            for (int32_t x = 6; x < 36; ++x) {
                const uint32_t carPixel = playerCar[y * frameWidth + x];
                if (carPixel != backgroundColour) {
                    ASSERT_EQ(pixelAt(x, y), carPixel) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(healthPack.state, ActorState::normal);
        EXPECT_EQ(pixelAt(110, 216), 0xFF000000u);
        if (withExplosion) {
            const uint32_t explosion =
                imageAlone(explosionFrames[0], 135, 286)[300 * frameWidth + 150];
            ASSERT_NE(explosion, backgroundColour);
            EXPECT_EQ(pixelAt(150, 300), explosion);
        } else {
            EXPECT_TRUE(isPlayerShotColour(pixelAt(150, 300)));
        }
    }
}

// The tick that first finds 2500 plays on; the next shows the won picture and hands
// the score over, once, even when the entry dialog runs ticks of its own.
TEST_F(TickTest, WonGameShowsItsPictureAndHandsOverTheScoreOnce) {
    kills = 25;
    headless.duringHighScoreEntry = [this] { headless.tick(input); };
    runTicks(1);
    ASSERT_TRUE(won);
    EXPECT_EQ(headless.calls.scoresShown, std::vector<uint32_t>{2500});
    EXPECT_TRUE(headless.calls.highScores.empty());

    runTicks(1);
    EXPECT_EQ(currentFrame(), roadUnder(wonScreen));
    runTicks(5);
    EXPECT_EQ(currentFrame(), roadUnder(wonScreen));
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{2500});
    EXPECT_EQ(headless.calls.scoresShown.size(), 1u);
}

// A game that ends while the player holds Alt (or has turned to another window) shows
// its end picture, over a road that goes on scrolling, and hands its score over; it
// does not pause.
TEST_F(TickTest, TheEndOfAGameComesBeforeThePause) {
    struct Case {
        const char* what;
        bool gameOver, won;
        const Actor& picture;
    };
    const Case cases[] = {{"game over", true, false, gameOverScreen},
                          {"won", false, true, wonScreen},
                          {"both", true, true, gameOverScreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runNewGameSequence();
        kills = 3;
        gameOver = c.gameOver;
        won = c.won;
        headless.calls = {};
        input.pause = true;
        const int32_t firstPiece = roadPieces[0].counter;
        const int32_t secondPiece = roadPieces[1].counter;
        runTicks(3);
        EXPECT_EQ(roadPieces[0].counter, firstPiece + 3);
        EXPECT_EQ(roadPieces[1].counter, secondPiece + 3);
        EXPECT_EQ(currentFrame(), roadUnder(c.picture));
        EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{300});
        EXPECT_EQ(headless.calls.soundOutputStarts, 0);
    }
}

// Taking the last life in the tick that first shows 2500 still loses the game, and
// the high-score entry gets the 2500.
TEST_F(TickTest, LastLifeLostAsTheGameIsWonEndsInGameOver) {
    parkEnemies();
    kills = 25;
    lives = 1;
    health = 20;
    enemies[0].shotX = player.x + 10;
    enemies[0].shotY = 415;  // 426 after this tick's move: in the car
    enemies[0].shotActive = 1;

    runTicks(1);
    ASSERT_TRUE(won);
    ASSERT_TRUE(gameOver);
    runTicks(1);
    EXPECT_EQ(currentFrame(), roadUnder(gameOverScreen));
    EXPECT_NE(currentFrame(), roadUnder(wonScreen));
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{2500});
}

TEST_F(TickTest, GameLostWithoutKillsStillHandsOverZero) {
    lives = 1;
    health = 20;
    parkEnemies();
    enemies[1].shotX = player.x;
    enemies[1].shotY = 460;
    enemies[1].shotActive = 1;
    runTicks(1);
    ASSERT_TRUE(gameOver);
    EXPECT_EQ(headless.calls.livesShown.back(), 0);
    EXPECT_EQ(headless.calls.healthShown.back(), 100);
    runTicks(3);
    EXPECT_EQ(currentFrame(), roadUnder(gameOverScreen));
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{0});
}

// A paused tick moves only the road under the pause picture, asks the sound output to
// start and writes no score; the next tick without pause plays on.
TEST_F(TickTest, PausedTickMovesOnlyTheRoad) {
    enemies[0].y = 200;  // in sight
    for (const bool paused : {false, true, true, false}) {
        input.pause = paused;
        headless.calls = {};
        const int32_t enemyY = enemies[0].y;
        const int32_t roadY = roadPieces[1].counter;
        runTicks(1);
        SCOPED_TRACE(testing::Message() << "paused " << paused);
        EXPECT_EQ(roadPieces[1].counter, roadY + 1);
        if (paused) {
            EXPECT_EQ(enemies[0].y, enemyY);
            EXPECT_EQ(currentFrame(), roadUnder(pauseScreen));
            EXPECT_EQ(headless.calls.soundOutputStarts, 1);
            EXPECT_TRUE(headless.calls.scoresShown.empty());
        } else {
            EXPECT_EQ(enemies[0].y, enemyY + 2);
            EXPECT_NE(currentFrame(), roadUnder(pauseScreen));
            EXPECT_EQ(headless.calls.soundOutputStarts, 0);
            EXPECT_EQ(headless.calls.scoresShown.size(), 1u);
        }
    }
}

TEST_F(TickTest, NewGamePutsEveryoneInTheirStartingPlaces) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        seedRandom(seed);
        newGame();
        EXPECT_EQ(player.x, 6);
        EXPECT_EQ(player.y, 420);
        const int32_t startY[] = {-34, -68, -102};
        for (int32_t i = 0; i < enemyCount; ++i) {
            EXPECT_EQ(enemies[i].y, startY[i]);
            EXPECT_GE(enemies[i].x, 6);
            EXPECT_LE(enemies[i].x, 202);
            EXPECT_EQ(enemies[i].state, ActorState::normal);
        }
        EXPECT_EQ(roadPieces[0].counter, -512);
        EXPECT_EQ(roadPieces[1].counter, 0);
        EXPECT_EQ(headless.calls.timerPeriods.back(), 30);
    }
    EXPECT_EQ(headless.calls.infoPanelStarts, 0);  // the fixture's game started it
}

TEST_F(TickTest, FirstNewGameOfTheProcessStartsTheInfoPanel) {
    panelThreadStarted = false;
    newGame();
    newGame();
    EXPECT_EQ(headless.calls.infoPanelStarts, 1);
    EXPECT_TRUE(panelThreadStarted);
}

TEST_F(TickTest, NewGameCommandStartsAfreshInTheMiddleOfAFastGame) {
    kills = 22;
    lives = 1;
    health = 40;
    runTicks(3);
    ASSERT_EQ(tickInterval, 5);
    addExplosion(100, 100);
    player.shotActive = 1;
    player.shotX = 50;
    player.shotY = 200;
    enemies[0].shotActive = 1;
    healthPack.state = ActorState::onRoad;
    healthPack.y = 300;
    headless.calls = {};

    runNewGameSequence();

    EXPECT_EQ(headless.calls.timerPeriods.back(), 30);
    EXPECT_EQ(headless.calls.livesShown, std::vector<int32_t>{3});
    EXPECT_EQ(headless.calls.healthShown, std::vector<int32_t>{100});
    EXPECT_EQ(explosionCount, 0);
    EXPECT_EQ(player.shotActive, 0);
    EXPECT_EQ(player.shotX, 0);
    EXPECT_EQ(player.shotY, 0);
    EXPECT_EQ(enemies[0].shotActive, 0);
    EXPECT_EQ(healthPack.state, ActorState::onRoad);  // carries on from the top
    EXPECT_EQ(healthPack.y, 0);
    runTicks(1);
    EXPECT_EQ(headless.calls.scoresShown, std::vector<uint32_t>{0});
    EXPECT_EQ(lives, 3);
}

// The name entry of a finished game dispatches the panel's New Game command inside the
// tick that opened it, among further ticks; the new game starts only once that tick
// has returned, and the entry keeps the old game's score.
TEST_F(TickTest, NewGameChosenDuringTheNameEntryStartsWhenTheTickReturns) {
    kills = 4;
    lives = 0;
    gameOver = true;
    bool endedDuringTheEntry = false;
    headless.duringHighScoreEntry = [&] {
        headless.chooseNewGame();
        headless.tick(input);
        endedDuringTheEntry = gameOver && lives == 0 && headless.calls.livesShown.empty();
    };
    runTicks(1);
    EXPECT_TRUE(endedDuringTheEntry);
    EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{400});
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(headless.calls.livesShown, std::vector<int32_t>{3});
    EXPECT_EQ(headless.calls.timerPeriods.back(), 30);
    runTicks(1);
    EXPECT_EQ(headless.calls.scoresShown, std::vector<uint32_t>{0});
}

TEST_F(TickTest, NextGameHandsOverItsScoreAgain) {
    for (uint32_t score : {300u, 0u}) {
        kills = score / 100;
        gameOver = true;
        runTicks(2);
        runNewGameSequence();
        EXPECT_FALSE(gameOver);
        EXPECT_FALSE(scoreHandedOff);
    }
    EXPECT_EQ(headless.calls.highScores, (std::vector<uint32_t>{300, 0}));
}

}  // namespace
}  // namespace tarblaze
