#pragma once
// The state of a game: every Actor it draws, its counters and flags, its explosions and
// its random generator, in one record. All of it belongs to the game thread, except lives
// and health, which the info panel thread reads too.

#include <array>
#include <atomic>
#include <cstdint>

#include "game/actor.h"
#include "game/random.h"

namespace tarblaze {

inline constexpr int32_t enemyCount = 3;
// A game's start values, which resetGameState brings back.
inline constexpr int32_t startLives = 3;
inline constexpr int32_t fullHealth = 100;
inline constexpr int32_t startTickIntervalMs = 30;
// Finished explosions stay, undrawn, until the list is emptied: by the add that finds it
// full, or New Game.
inline constexpr int32_t explosionCapacity = 101;

// An atomic value that the game's record can be copied with.
template <typename T>
struct SharedValue : std::atomic<T> {
    using std::atomic<T>::atomic;
    using std::atomic<T>::operator=;
    SharedValue(const SharedValue& other) : std::atomic<T>(other.load()) {}
    SharedValue& operator=(const SharedValue& other) {
        this->store(other.load());
        return *this;
    }
};

// Every member starts at its value before the first game, so GameState{} is a game
// reset whole; and a plain copy is a snapshot that restores the game exactly, the next
// random rolls included (the copy shares the Actors' pictures).
struct GameState {
    SharedValue<int32_t> lives{startLives};
    SharedValue<int32_t> health{fullHealth};     // of the current life, 1 to 100 between operations
    uint32_t kills = 0;                          // the score is kills * 100
    int32_t tickInterval = startTickIntervalMs;  // period of the tick timer in milliseconds
    bool gameOver = false;
    bool won = false;
    bool scoreHandedOff = false;      // the high-score entry has had this game's score
    bool panelThreadStarted = false;  // once per process
    // Ticks run nested while the name entry that a finished game opens is up; a New Game
    // that comes in meanwhile waits for the outermost one.
    int32_t ticksRunning = 0;
    bool newGamePending = false;

    Actor player;
    std::array<Actor, enemyCount> enemies;
    Actor healthPack;
    std::array<Actor, 2> roadPieces;
    Actor pauseScreen;
    Actor gameOverScreen;
    Actor wonScreen;
    std::array<Actor, 3> explosionFrames;  // "d0.bmp", "d1.bmp", "d2.bmp"

    // In the order they were added.
    std::array<Explosion, explosionCapacity> explosions{};
    int32_t explosionCount = 0;

    RandomGenerator randomGenerator;
};

// The one game of the process.
extern GameState& game;

// The game's parts under their own names.
extern SharedValue<int32_t>& lives;
extern SharedValue<int32_t>& health;
extern uint32_t& kills;
extern int32_t& tickInterval;
extern bool& gameOver;
extern bool& won;
extern bool& scoreHandedOff;
extern bool& panelThreadStarted;
extern Actor& player;
extern std::array<Actor, enemyCount>& enemies;
extern Actor& healthPack;
extern std::array<Actor, 2>& roadPieces;
extern Actor& pauseScreen;
extern Actor& gameOverScreen;
extern Actor& wonScreen;
extern std::array<Actor, 3>& explosionFrames;
extern std::array<Explosion, explosionCapacity>& explosions;
extern int32_t& explosionCount;

// kills * 100.
uint32_t gameScore();
// The whole game as one number, the same on every machine: its counters and flags, every
// Actor but its picture, the explosions and where the random generator stands; what the
// front end alone uses (the info panel's start, a tick's nesting) left out.
uint64_t gameStateHash();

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
