/*
 * Steers the player's car and carries its one shot from the key press to a hit. In a normal tick
 * steerPlayer and fireOnKeys run before the picture is drawn, movePlayerShot after the cars, so
 * that the shot lies over them. shotActive links the steps: fireOnKeys sets it, and reaching the
 * top or hitting an enemy clears it, which lets the next shot go.
 */
#include "game/player.h"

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
constexpr int32_t shotStartY = 430;
constexpr int32_t shotClimb = 10;
}  // namespace

void steerPlayer(const TickInput& input) {
    if (input.steerLeft) {
        player.x -= player.stepX;
    }
    if (input.steerRight) {
        player.x += player.stepX;
    }
    // Clamped only after both steps, so opposite keys cancel even at the edge.
    clampPlayer();
}

void clampPlayer() {
    if (player.x <= leftmostX) {
        player.x = leftmostX;
    }
    if (player.x >= rightmostX) {
        player.x = rightmostX;
    }
}

void fireOnKeys(const TickInput& input) {
    if (input.fire && player.shotActive == 0) {
        player.shotActive = 1;
        firePlayerShot(player.x + 14);
    }
}

void firePlayerShot(int32_t x) {
    platform().playEffect(GameSound::fire);
    player.shotX = x;
    player.shotY = shotStartY;
}

void movePlayerShot() {
    if (player.shotActive == 0) {
        return;
    }
    // Moves before drawing: a shot fired this tick at 430 is first seen at 420, and its 43rd move
    // reaches 0 and ends it undrawn.
    player.shotY -= shotClimb;
    if (player.shotY <= 0) {
        player.shotActive = 0;
        return;
    }
    // A new shade of red every tick makes the shot flicker.
    const uint32_t green = static_cast<uint32_t>(round(random() * 20));
    const uint32_t blue = static_cast<uint32_t>(round(random() * 30));
    const uint32_t colour = 0xFF000000u | 0x00FF0000u | green << 8 | blue;
    fillCircle(static_cast<float>(player.shotX), static_cast<float>(player.shotY), 2.0f, colour);
    hitEnemiesWithShot();
}

void hitEnemiesWithShot() {
    // One shot point may wreck several enemies: the pass goes on after a hit.
    for (Actor& enemy : enemies) {
        // A wreck is passed over, so it counts as one kill only.
        if (enemy.state != ActorState::normal) {
            continue;
        }
        if (!boxContains(enemy, player.shotX, player.shotY)) {
            continue;
        }
        kills += 1;
        loadSprite(enemy, assets::deadBmp);
        addExplosionAtCentre(enemy);
        enemy.stepX = 0;
        enemy.stepY = 0;
        enemy.state = ActorState::wrecked;
        player.shotActive = 0;
        platform().playEffect(GameSound::explode);
    }
}

}  // namespace tarblaze
