#include "game/new_game.h"

#include "app/asset_list.h"
#include "game/enemies.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/platform.h"
#include "game/random.h"
#include "game/sprite.h"
#include "video/renderer.h"

namespace tarblaze {

void newGame() {
    resetGameState();

    player.stepX = 2;
    player.stepY = 2;
    loadSprite(player, assets::plyBmp);
    player.x = 6;
    player.y = 420;

    // A pack on the road keeps its state and carries on from the top.
    loadSprite(healthPack, assets::hpackBmp);
    healthPack.y = 0;
    healthPack.x = round(random() * 250);

    loadSprite(pauseScreen, assets::psBmp);
    loadSprite(gameOverScreen, assets::govrBmp);
    loadSprite(wonScreen, assets::govrWBmp);

    for (Actor& piece : roadPieces) {
        piece = Actor{};
        loadSprite(piece, assets::roadBmp);
    }
    roadPieces[0].counter = -512;

    // New enemies: their shots in flight vanish with the old ones.
    for (Actor& enemy : enemies) {
        enemy = Actor{};
    }
    for (int32_t i = 0; i < enemyCount; ++i) {
        spawnEnemy(i);
    }
    for (int32_t i = 0; i < enemyCount; ++i) {
        dodgeShot(i);
    }

    if (!panelThreadStarted) {
        panelThreadStarted = true;
        platform().startInfoPanel();
    }
    platform().restartTimer(tickInterval);
}

void startFirstGame(uint32_t seed) {
    game = GameState{};
    seedRandom(seed);
    loadExplosionFrames();
    newGame();
    clearFrameBuffer();
}

void runNewGameSequence() {
    resetGameState();
    applyDamage(0);  // the info panel shows the fresh lives and health
    newGame();
    explosionCount = 0;
    player.shotX = 0;
    player.shotY = 0;
    player.shotActive = 0;
}

}  // namespace tarblaze
