#include "game/game_state.h"

#include "app/fnv_hash.h"
#include "game/platform.h"

namespace tarblaze {

// Never destroyed: the program's exit handlers run while the info panel thread still
// reads lives and health, and nothing is to be released at the end of the process.
GameState& game = *new GameState{};

SharedValue<int32_t>& lives = game.lives;
SharedValue<int32_t>& health = game.health;
uint32_t& kills = game.kills;
int32_t& tickInterval = game.tickInterval;
bool& gameOver = game.gameOver;
bool& won = game.won;
bool& scoreHandedOff = game.scoreHandedOff;
bool& panelThreadStarted = game.panelThreadStarted;
Actor& player = game.player;
std::array<Actor, enemyCount>& enemies = game.enemies;
Actor& healthPack = game.healthPack;
std::array<Actor, 2>& roadPieces = game.roadPieces;
Actor& pauseScreen = game.pauseScreen;
Actor& gameOverScreen = game.gameOverScreen;
Actor& wonScreen = game.wonScreen;
std::array<Actor, 3>& explosionFrames = game.explosionFrames;
std::array<Explosion, explosionCapacity>& explosions = game.explosions;
int32_t& explosionCount = game.explosionCount;

uint32_t gameScore() {
    return kills * 100u;
}

namespace {

void addActor(FnvHash& hash, const Actor& actor) {
    for (int32_t value : {actor.x, actor.y, int32_t{actor.stepX}, int32_t{actor.stepY},
                          int32_t{actor.height}, int32_t{actor.width}, actor.shotX, actor.shotY,
                          int32_t{actor.shotActive}, int32_t{actor.state}, actor.counter}) {
        hash.add32(static_cast<uint32_t>(value));
    }
}

}  // namespace

uint64_t gameStateHash() {
    FnvHash hash;
    for (int32_t value : {lives.load(), health.load(), static_cast<int32_t>(kills), tickInterval,
                          int32_t{gameOver}, int32_t{won}, int32_t{scoreHandedOff}}) {
        hash.add32(static_cast<uint32_t>(value));
    }
    for (const Actor* actor : {&player, &healthPack, &pauseScreen, &gameOverScreen, &wonScreen}) {
        addActor(hash, *actor);
    }
    for (const auto* actors : {&enemies, &explosionFrames}) {
        for (const Actor& actor : *actors) {
            addActor(hash, actor);
        }
    }
    for (const Actor& piece : roadPieces) {
        addActor(hash, piece);
    }
    hash.add32(static_cast<uint32_t>(explosionCount));
    for (int32_t i = 0; i < explosionCount; ++i) {
        const Explosion& explosion = explosions[static_cast<size_t>(i)];
        for (int32_t value : {explosion.x, explosion.y, explosion.age}) {
            hash.add32(static_cast<uint32_t>(value));
        }
    }
    // The generator's next draws tell where it stands without reading its state.
    RandomGenerator dice = game.randomGenerator;
    hash.add32(dice.next());
    hash.add32(dice.next());
    return hash.value();
}

void resetGameState() {
    gameOver = false;
    won = false;
    lives = startLives;
    kills = 0;
    health = fullHealth;
    scoreHandedOff = false;
    tickInterval = startTickIntervalMs;
    platform().restartTimer(tickInterval);
}

void applyDamage(int32_t amount) {
    // The info panel refreshes itself with amount 0 from its own thread, so that call
    // only reads; and health is stored once, never passing through 0 or below where
    // that refresh could see it.
    if (amount != 0) {
        int32_t left = health - amount;
        if (left <= 0) {
            lives -= 1;
            left = fullHealth;  // damage beyond what was left is not carried over
        }
        health = left;
        if (lives <= 0) {
            gameOver = true;
        }
    }
    platform().showLives(lives);
    platform().showHealth(health);
}

namespace {

// Is one of the three lines from, from + extent / 2 and from + extent within
// [spanFrom, spanFrom + spanExtent]?
bool crossesSpan(int32_t from, int32_t extent, int32_t spanFrom, int32_t spanExtent) {
    const double spanTo = static_cast<double>(spanFrom) + spanExtent;
    for (double line :
         {static_cast<double>(from), from + extent / 2.0, static_cast<double>(from) + extent}) {
        if (spanFrom <= line && line <= spanTo) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool touchesPlayer(const Actor& actor) {
    return crossesSpan(player.x, player.width, actor.x, actor.width) &&
           crossesSpan(player.y, player.height, actor.y, actor.height);
}

bool boxContains(const Actor& actor, int32_t x, int32_t y) {
    return actor.x <= x && x <= actor.x + actor.width && actor.y <= y &&
           y <= actor.y + actor.height;
}

}  // namespace tarblaze
