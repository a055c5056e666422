/*
 * Plays the real game headlessly until a tick's frame can be redrawn exactly from a list of
 * drawing calls, then keeps that list and a copy of the whole game. The search runs once, inside
 * normalPosition; the functions that need its result call normalPosition first, so they work in
 * any order. The saved copy lets a benchmark repeat one tick from the same state, and the list
 * lets other renderers draw the same frame. The live game and the FrameBuffer are shared globals,
 * which the search leaves at the position found.
 */
#include "bench/game_position.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/allocation_counter.h"
#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/platform.h"

namespace tarblaze {

namespace {

constexpr uint32_t enemyShotColour = 0xFF000000;
constexpr int32_t explosionLastAge = 16;
constexpr int32_t ticksPerExplosionFrame = 5;
constexpr uint32_t lastSeed = 64;
constexpr int32_t ticksPerSeed = 20000;

HeadlessGame& headlessGame() {
    static HeadlessGame headless(frameWidth, frameHeight);
    return headless;
}

// The game as normalPosition found it.
GameState position;

// The right and bottom edges are exclusive: an actor 10 wide still fits at x = 246 in a frame of
// 256, but not at 247.
bool fullyVisible(const Actor& actor) {
    return actor.x >= 0 && actor.y >= 0 && actor.x + actor.width <= frameWidth &&
           actor.y + actor.height <= frameHeight;
}

// Ages 1 to 4 give frame 0, 5 to 9 frame 1 and 10 to 16 frame 2; the cap matters from age 15,
// where the division gives 3.
const Actor& explosionFrame(int32_t age) {
    return explosionFrames[std::min(age / ticksPerExplosionFrame, 2)];
}

// Only the first explosionCount entries are looked at, as in normalCalls, with the same age
// limits.
int32_t drawnExplosions() {
    return static_cast<int32_t>(
        std::count_if(explosions.begin(), explosions.begin() + explosionCount,
                      [](const Explosion& e) { return e.age >= 1 && e.age <= explosionLastAge; }));
}

int32_t enemyShotsInFlight() {
    return static_cast<int32_t>(std::count_if(enemies.begin(), enemies.end(), [](const Actor& e) {
        return e.shotActive == 1 && e.shotY <= frameHeight;
    }));
}

int32_t enemiesDriving() {
    return static_cast<int32_t>(std::count_if(enemies.begin(), enemies.end(), [](const Actor& e) {
        return e.state == ActorState::normal && fullyVisible(e);
    }));
}

// Has the tick just drawn every kind of object, all of it inside the frame? An explosion
// comes from an enemy just wrecked, so at most two enemies are in view beside it; the
// third is drawn too, as its wreck's all-transparent picture or, newly spawned, above the
// road.
bool showsEverything() {
    return healthPack.state == ActorState::onRoad && fullyVisible(healthPack) &&
           enemiesDriving() == enemyCount - 1 && player.shotActive == 1 &&
           enemyShotsInFlight() > 0 && drawnExplosions() > 0;
}

// The calls of the tick that led to the current state, in its drawing order.
DrawList normalCalls(uint32_t playerShotColour) {
    DrawList calls;
    for (const Actor& piece : roadPieces) {
        // A road piece keeps its top row in counter, not in y.
        calls.push_back({piece.image.get(), 0.0f, static_cast<float>(piece.counter), 0});
    }
    if (healthPack.state == ActorState::onRoad) {
        calls.push_back({healthPack.image.get(), static_cast<float>(healthPack.x),
                         static_cast<float>(healthPack.y), 0});
    }
    calls.push_back(
        {player.image.get(), static_cast<float>(player.x), static_cast<float>(player.y), 0});
    for (const Actor& enemy : enemies) {
        calls.push_back(
            {enemy.image.get(), static_cast<float>(enemy.x), static_cast<float>(enemy.y), 0});
    }
    for (const Actor& enemy : enemies) {
        if (enemy.shotActive == 1) {
            calls.push_back({nullptr, static_cast<float>(enemy.shotX),
                             static_cast<float>(enemy.shotY), enemyShotColour});
        }
    }
    if (player.shotActive == 1) {
        calls.push_back({nullptr, static_cast<float>(player.shotX),
                         static_cast<float>(player.shotY), playerShotColour});
    }
    for (int32_t i = 0; i < explosionCount; ++i) {
        const Explosion& e = explosions[i];
        if (e.age >= 1 && e.age <= explosionLastAge) {
            const Actor& frame = explosionFrame(e.age);
            // Halving with 2.0 keeps the half pixel: a frame 25 wide centred on x = 100 starts at
            // 87.5, where integer division would give 88.
            calls.push_back({frame.image.get(), static_cast<float>(e.x - frame.width / 2.0),
                             static_cast<float>(e.y - frame.height / 2.0), 0});
        }
    }
    return calls;
}

std::vector<uint32_t> currentFrame() {
    const uint32_t* pixels = frameBufferPixels();
    return {pixels, pixels + frameWidth * frameHeight};
}

// Runs while normalPosition's static is being initialised, so nothing called from here may call
// normalPosition again.
GamePosition findPosition() {
    HeadlessGame& headless = headlessGame();
    // The game's calls go nowhere: recording them would allocate in the measured ticks.
    setPlatform(nullptr);
    // Seeds and ticks are tried in a fixed order and the input depends only on the game's state,
    // so the search is repeatable. A game that ends is followed by a new one within the same
    // seed's ticks.
    for (uint32_t seed = 1; seed <= lastSeed; ++seed) {
        headless.start(seed);
        for (int32_t tick = 1; tick <= ticksPerSeed; ++tick) {
            if (gameOver || won) {
                headless.chooseNewGame();
            }
            headless.tick(pilotInput());
            if (!showsEverything()) {
                continue;
            }
            // Copied because drawWithRenderer draws over the same FrameBuffer.
            const std::vector<uint32_t> frame = currentFrame();
            // The shot's centre pixel shows its colour, unless an explosion covers it; then
            // the replay below differs and the search goes on.
            const uint32_t shotColour = frame[player.shotY * frameWidth + player.shotX];
            DrawList calls = normalCalls(shotColour);
            drawWithRenderer(calls);
            // A single differing pixel rejects the tick: the list must stand for exactly what the
            // game drew.
            if (differingPixels(frameBufferPixels(), frame.data(), false) != 0) {
                continue;
            }
            // Saved before the trial tick below, which changes the game. If that tick allocates,
            // the search goes on from the restored state.
            position = game;
            const uint64_t allocationsBefore = allocationCount();
            headless.tick(pilotInput());
            const bool loadsNoPicture = allocationCount() == allocationsBefore;
            game = position;
            if (!loadsNoPicture) {
                continue;
            }
            // The trial tick drew its own frame, so the position's frame is drawn again.
            drawWithRenderer(calls);
            char text[160];
            std::snprintf(text, sizeof text,
                          "seed %u, tick %d: %d enemies in view, %d enemy shots, %d explosions",
                          seed, tick, enemiesDriving(), enemyShotsInFlight(), drawnExplosions());
            return {std::move(calls), text};
        }
    }
    std::fprintf(stderr, "no game position shows every kind of object\n");
    std::exit(EXIT_FAILURE);
}

}  // namespace

TickInput pilotInput() {
    const Actor* lowest = nullptr;
    for (const Actor& enemy : enemies) {
        if (enemy.state == ActorState::normal && (lowest == nullptr || enemy.y > lowest->y)) {
            lowest = &enemy;
        }
    }
    // With player.x = 100 the column is 114, and targets from 112 to 116 steer neither way, which
    // avoids swinging around the enemy. Without a driving enemy the target is the column itself,
    // so the car goes straight.
    const int32_t column = player.x + 14;
    const int32_t target = lowest != nullptr ? lowest->x + lowest->width / 2 : column;
    TickInput input;
    input.steerLeft = target < column - 2;
    input.steerRight = target > column + 2;
    input.fire = true;
    return input;
}

const GamePosition& normalPosition() {
    static const GamePosition found = findPosition();
    return found;
}

// The call fills position on first use; without it an empty state would be returned.
const GameState& positionState() {
    normalPosition();
    return position;
}

void restoreNormalPosition() {
    normalPosition();
    game = position;
}

DrawList gameOverCalls() {
    normalPosition();
    DrawList calls;
    // Reads the saved copy, not the live game, so ticks run since then do not move the road.
    for (size_t i = 0; i < roadPieces.size(); ++i) {
        const int32_t top = position.roadPieces[i].counter;
        calls.push_back({position.roadPieces[i].image.get(), 0.0f, static_cast<float>(top), 0});
    }
    calls.push_back({position.gameOverScreen.image.get(), 0.0f, 0.0f, 0});
    return calls;
}

void useFrameBufferOfThePosition() {
    normalPosition();
    if (frameBufferWidth() != frameWidth || frameBufferHeight() != frameHeight) {
        setupFrameBuffer(frameWidth, frameHeight);
    }
}

void drawWithRenderer(const DrawList& calls) {
    clearFrameBuffer();
    for (const DrawCall& call : calls) {
        if (call.image != nullptr) {
            drawImage(call.image, call.x, call.y);
        } else {
            fillCircle(call.x, call.y, 2.0f, call.colour);
        }
    }
}

int64_t differingPixels(const uint32_t* a, const uint32_t* b, bool colourOnly) {
    // Without the top byte, 0xFF000000 and 0x00000000 count as equal.
    const uint32_t mask = colourOnly ? 0x00FFFFFF : 0xFFFFFFFF;
    int64_t count = 0;
    for (int32_t i = 0; i < frameWidth * frameHeight; ++i) {
        count += ((a[i] ^ b[i]) & mask) != 0;
    }
    return count;
}

}  // namespace tarblaze
