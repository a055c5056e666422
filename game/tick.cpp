#include "game/tick.h"

#include "game/enemies.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/health_pack.h"
#include "game/new_game.h"
#include "game/platform.h"
#include "game/player.h"
#include "game/road.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

constexpr uint32_t winningScore = 2500;

// The game speeds up as the score grows: the first row the score reaches applies.
struct Speed {
    uint32_t fromScore;
    int32_t tickIntervalMs;
};
constexpr Speed speeds[] = {{2000, 5}, {1500, 10}, {1000, 13}, {500, 18}};

void drawOverRoad(const Actor& overlay) {
    clearFrameBuffer();
    scrollRoad();
    drawImage(overlay.image.get(), 0.0f, 0.0f);
}

void showEndOfGame(const Actor& picture) {
    drawOverRoad(picture);
    // Set first: the high-score entry's dialog runs further ticks inside this call.
    if (!scoreHandedOff) {
        scoreHandedOff = true;
        platform().recordHighScore(gameScore());
    }
}

void applyScoreSchedule() {
    if (gameScore() >= winningScore) {
        won = true;
        return;
    }
    for (const Speed& speed : speeds) {
        if (gameScore() >= speed.fromScore) {
            tickInterval = speed.tickIntervalMs;
            platform().restartTimer(tickInterval);
            return;
        }
    }
}

void playOneStep(const TickInput& input) {
    platform().showScore(gameScore());
    applyScoreSchedule();
    steerPlayer(input);
    for (int32_t i = 0; i < enemyCount; ++i) {
        ramTest(i);
    }
    rollHealthPack();
    driftHealthPack();
    fireOnKeys(input);

    // Back to front: road, health pack, player, enemies, enemy shots, the player's
    // shot, explosions.
    clearFrameBuffer();
    scrollRoad();
    drawAndPickUpHealthPack();
    drawImage(player.image.get(), static_cast<float>(player.x), static_cast<float>(player.y));
    for (int32_t i = 0; i < enemyCount; ++i) {
        stepEnemy(i);
    }
    moveEnemyShots();
    movePlayerShot();
    drawExplosions();
}

void runOneTick(const TickInput& input) {
    if (gameOver) {
        showEndOfGame(gameOverScreen);
    } else if (won) {
        showEndOfGame(wonScreen);
    } else if (input.pause) {
        // Paused: only the road moves, and the cars are hidden under the pause picture.
        drawOverRoad(pauseScreen);
        platform().startSoundOutput();
    } else {
        playOneStep(input);
    }
}

}  // namespace

void gameTick(const TickInput& input) {
    ++game.ticksRunning;
    runOneTick(input);
    --game.ticksRunning;
    if (game.ticksRunning == 0 && game.newGamePending) {
        game.newGamePending = false;
        runNewGameSequence();
    }
}

void requestNewGame() {
    if (game.ticksRunning > 0) {
        game.newGamePending = true;
    } else {
        runNewGameSequence();
    }
}

}  // namespace tarblaze
