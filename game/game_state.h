#pragma once
// The state of the game in progress and every Actor it draws. All of it belongs to
// the game thread, except lives and health, which the info panel thread reads too.

#include <array>
#include <atomic>
#include <cstdint>

#include "game/actor.h"

namespace tarblaze {

inline constexpr int32_t enemyCount = 3;

extern std::atomic<int32_t> lives;
extern std::atomic<int32_t> health;  // of the current life, 1 to 100 between operations
extern uint32_t kills;               // the score is kills * 100
extern int32_t tickInterval;         // period of the tick timer in milliseconds
extern bool gameOver;
extern bool won;
extern bool scoreHandedOff;      // the high-score entry has had this game's score
extern bool panelThreadStarted;  // once per process

extern Actor& player;
extern std::array<Actor, enemyCount>& enemies;
extern Actor& healthPack;
extern std::array<Actor, 2>& roadPieces;
extern Actor& pauseScreen;
extern Actor& gameOverScreen;
extern Actor& wonScreen;
extern std::array<Actor, 3>& explosionFrames;  // "d0.bmp", "d1.bmp", "d2.bmp"

// Flags, lives, health, kills and the tick period back to their start values; the
// timer restarts. Actors, explosions and the info panel are left alone.
void resetGameState();
// Takes amount health points (0 only refreshes the info panel); a life is lost when
// health runs out, and the last life lost ends the game.
void applyDamage(int32_t amount);
// Does the player's car touch the actor? Only the player's edges and middle lines
// count, bounds included.
bool touchesPlayer(const Actor& actor);
// Is the point within the actor's box, bounds included?
bool boxContains(const Actor& actor, int32_t x, int32_t y);

}  // namespace tarblaze
