#include "tests/game/game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tests/support/frame_hash.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// The picture that draw makes, leaving the FrameBuffer as it was.
std::vector<uint32_t> drawnAside(const std::function<void()>& draw) {
    const std::vector<uint32_t> kept = currentFrame();
    draw();
    std::vector<uint32_t> drawn = currentFrame();
    std::copy(kept.begin(), kept.end(), frameBufferPixels());
    return drawn;
}

bool overlaps(int32_t from, int32_t to, int32_t otherFrom, int32_t otherTo) {
    return from <= otherTo && otherFrom <= to;
}

// Would the car at x soon be hit by an enemy shot or rammed by a car (a wreck too)?
bool isSafeAt(int32_t x) {
    for (const Actor& enemy : enemies) {
        const bool carNear = enemy.y + enemy.height >= 340 && enemy.y <= 480;
        if (carNear && overlaps(x - 3, x + 33, enemy.x, enemy.x + enemy.width)) {
            return false;
        }
        const bool shotNear = enemy.shotActive && enemy.shotY >= 230 && enemy.shotY <= 480;
        if (shotNear && overlaps(x - 3, x + 33, enemy.shotX, enemy.shotX)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void GameTest::SetUp() {
    headless.start(testSeed);
    // Without its pictures the game would draw nothing and prove nothing.
    for (const Actor* actor : {&player, &enemies[0], &healthPack, &roadPieces[0], &pauseScreen,
                               &gameOverScreen, &wonScreen, &explosionFrames[2]}) {
        ASSERT_NE(actor->image, nullptr);
    }
}

void GameTest::runTicks(int count) {
    for (int i = 0; i < count; ++i) {
        headless.tick(input);
    }
}

void parkEnemies() {
    for (Actor& enemy : enemies) {
        enemy.x = 214;
        enemy.y = -1000;
        enemy.stepX = 0;
        enemy.stepY = 0;
        enemy.state = ActorState::wrecked;
        enemy.counter = -1000000;
    }
}

TickInput aimAtTheLowestEnemy() {
    const Actor* target = nullptr;
    for (const Actor& enemy : enemies) {
        if (enemy.state == ActorState::normal && enemy.y <= 330 &&
            (target == nullptr || enemy.y > target->y)) {
            target = &enemy;
        }
    }
    int32_t wanted = target != nullptr ? std::clamp(target->x - 14, 6, 214) : player.x;
    if (!isSafeAt(player.x)) {
        for (int32_t distance = 0; distance < 220; distance += 2) {
            if (player.x - distance >= 6 && isSafeAt(player.x - distance)) {
                wanted = player.x - distance;
                break;
            }
            if (player.x + distance <= 214 && isSafeAt(player.x + distance)) {
                wanted = player.x + distance;
                break;
            }
        }
    }
    int bestStep = 0;
    int bestCost = 1 << 30;
    for (int step : {0, -2, 2}) {
        const int32_t next = std::clamp(player.x + step, 6, 214);
        const int cost = (isSafeAt(next) ? 0 : 1000) + std::abs(next - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            bestStep = step;
        }
    }
    TickInput keys;
    keys.steerLeft = bestStep < 0;
    keys.steerRight = bestStep > 0;
    const int32_t column = player.x + 14;
    if (target != nullptr && !player.shotActive && target->y >= 230 && column >= target->x &&
        column <= target->x + 4) {
        keys.fire = true;
    }
    return keys;
}

uint32_t pixelAt(int32_t x, int32_t y) {
    return frameBufferPixels()[y * frameWidth + x];
}

std::vector<uint32_t> currentFrame() {
    const uint32_t* pixels = frameBufferPixels();
    return std::vector<uint32_t>(pixels, pixels + frameWidth * frameHeight);
}

std::vector<uint32_t> roadUnder(const Actor& overlay) {
    return drawnAside([&] {
        clearFrameBuffer();
        for (const Actor& piece : roadPieces) {
            drawImage(piece.image.get(), 0.0f, static_cast<float>(piece.counter));
        }
        drawImage(overlay.image.get(), 0.0f, 0.0f);
    });
}

std::vector<uint32_t> imageAlone(const Actor& actor, float x, float y) {
    return drawnAside([&] {
        clearFrameBuffer();
        drawImage(actor.image.get(), x, y);
    });
}

uint64_t frameHash() {
    return test::frameHash(currentFrame());
}

bool isPlayerShotColour(uint32_t pixel) {
    return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) == 0xFF && ((pixel >> 8) & 0xFF) <= 20 &&
           (pixel & 0xFF) <= 30;
}

}  // namespace tarblaze
