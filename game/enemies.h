#pragma once
// The three enemy cars and their shots.

#include <cstdint>

#include "game/actor.h"

namespace tarblaze {

// A new look for enemy i, placed 4 pixels above the highest enemy, driving.
void spawnEnemy(int32_t i);
// Enemy i sidesteps while it stands in the column of the player's last shot; then
// every enemy is kept on the road.
void dodgeShot(int32_t i);
void clampEnemy(int32_t i);
void enemyFires(int32_t i);
// Moves, draws and tests the enemies' shots; the pass ends at the first shot that
// leaves the road.
void moveEnemyShots();
void hitPlayerWithEnemyShots();
// Enemy i (a wreck too) crashing into the player's car.
void ramTest(int32_t i);
bool isOffScreen(const Actor& actor);
// Enemy i's part of the tick: fire, dodge, respawn, drive and draw.
void stepEnemy(int32_t i);

}  // namespace tarblaze
