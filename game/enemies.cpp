#include "game/enemies.h"

#include <algorithm>

#include "app/asset_list.h"
#include "game/explosions.h"
#include "game/game_state.h"
#include "game/platform.h"
#include "game/random.h"
#include "game/sprite.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {
constexpr int32_t leftmostX = 6;
constexpr int32_t rightmostX = 214;
constexpr int8_t driveStep = 2;
constexpr int8_t dodgeStep = -3;
constexpr int32_t shotSpeed = 11;
constexpr int32_t shotEndY = 510;        // a shot below this has left the road
constexpr int32_t highestFiringY = -15;  // enemies further up hold their fire
constexpr int32_t wreckLifetime = 200;   // ticks from the spawn
constexpr int32_t shotDamage = 20;
constexpr int32_t ramDamage = 40;

}  // namespace

void spawnEnemy(int32_t i) {
    Actor& enemy = enemies[i];
    // 1 comes twice as often as 0 or 2.
    constexpr const char* looks[] = {assets::en0Bmp, assets::en1Bmp, assets::en2Bmp};
    loadSprite(enemy, looks[round(random() * 2)]);
    enemy.x = round(random() * 200 + 2);
    int32_t highest = 0;
    for (const Actor& other : enemies) {
        highest = std::min(highest, other.y);
    }
    enemy.y = highest - enemy.height - 4;
    enemy.stepY = driveStep;
    enemy.state = ActorState::normal;
    enemy.counter = 0;
    dodgeShot(i);
}

void dodgeShot(int32_t i) {
    Actor& enemy = enemies[i];
    if (enemy.state == ActorState::normal) {
        // The column of the player's last shot, whether or not it is still in flight.
        const bool inLine = enemy.x <= player.shotX && player.shotX <= enemy.x + enemy.width;
        enemy.stepX = inLine ? dodgeStep : 0;
    }
    for (int32_t j = 0; j < enemyCount; ++j) {
        clampEnemy(j);
    }
}

void clampEnemy(int32_t i) {
    Actor& enemy = enemies[i];
    if (enemy.x <= leftmostX) {
        enemy.x = leftmostX;
    }
    if (enemy.x >= rightmostX) {
        enemy.x = rightmostX;
    }
}

void enemyFires(int32_t i) {
    Actor& enemy = enemies[i];
    if (enemy.y < highestFiringY || enemy.state == ActorState::wrecked || enemy.shotActive != 0) {
        return;
    }
    enemy.shotActive = 1;
    enemy.shotX = enemy.x + 5;
    enemy.shotY = enemy.y + 25;
    platform().playEffect(GameSound::fire2);
}

void moveEnemyShots() {
    for (Actor& enemy : enemies) {
        if (enemy.shotActive != 1) {
            continue;
        }
        enemy.shotY += shotSpeed;
        if (enemy.shotY > shotEndY) {
            // The shots of the enemies after this one stand still for this tick.
            enemy.shotActive = 0;
            return;
        }
        fillCircle(static_cast<float>(enemy.shotX), static_cast<float>(enemy.shotY), 2.0f,
                   0xFF000000u);
        hitPlayerWithEnemyShots();
    }
}

void hitPlayerWithEnemyShots() {
    // Shots at rest lie at (0, 0) or below the road, never inside the player's car.
    for (Actor& enemy : enemies) {
        if (boxContains(player, enemy.shotX, enemy.shotY)) {
            applyDamage(shotDamage);
            enemy.shotX = 0;
            enemy.shotY = 0;
            enemy.shotActive = 0;
        }
    }
}

void ramTest(int32_t i) {
    Actor& enemy = enemies[i];
    if (!touchesPlayer(enemy)) {
        return;
    }
    loadSprite(enemy, assets::deadBmp);
    applyDamage(ramDamage);
    enemy.stepX = 0;
    enemy.stepY = 0;
    enemy.state = ActorState::wrecked;
    addExplosionAtCentre(enemy);
    // Out of the player's way until it is spawned again.
    enemy.x = 0;
    enemy.y = 0;
    platform().playEffect(GameSound::crash);
}

bool isOffScreen(const Actor& actor) {
    return actor.x > 256 || actor.y > 512;
}

void stepEnemy(int32_t i) {
    Actor& enemy = enemies[i];
    if (round(random() * 50) == 5) {
        enemyFires(i);
    }
    dodgeShot(i);
    enemy.counter += 1;
    if (enemy.state == ActorState::wrecked && enemy.counter > wreckLifetime) {
        spawnEnemy(i);
    }
    enemy.y += enemy.stepY;
    enemy.x += enemy.stepX;
    dodgeShot(i);
    drawImage(enemy.image.get(), static_cast<float>(enemy.x), static_cast<float>(enemy.y));
    if (enemy.state == ActorState::normal && isOffScreen(enemy)) {
        spawnEnemy(i);
    }
}

}  // namespace tarblaze
