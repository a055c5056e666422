/*
 * Starts each test from the same seeded game and gives it pictures to compare. The helpers share
 * one FrameBuffer, so an expected picture is made by saving the pixels, drawing over them and
 * copying them back. A test can thus build it without losing the frame under test.
 */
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

}  // namespace

void GameTest::SetUp() {
    headless.start(testSeed);
    // Without its pictures the game would draw nothing and prove nothing.
    for (const Actor* actor : {&player, &enemies[0], &healthPack, &roadPieces[0], &pauseScreen,
                               &gameOverScreen, &wonScreen, &explosionFrames[2]}) {
        // A fatal failure here makes GoogleTest skip the test body.
        ASSERT_NE(actor->image, nullptr);
    }
}

void GameTest::runTicks(int count) {
    for (int i = 0; i < count; ++i) {
        headless.tick(input);
    }
}

// Shots already in flight stay active. Spawning goes above the highest enemy, so a 30-pixel enemy
// spawned while others are parked starts at -1000 - 4 - 30 = -1034.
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

uint32_t pixelAt(int32_t x, int32_t y) {
    // Rows lie one after another: (65, 136) is index 136 * 256 + 65 = 34881. The caller must keep
    // both coordinates inside the frame.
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

// Green 20 and blue 30 still pass; 0xFFFF1500 fails, its green being 21.
bool isPlayerShotColour(uint32_t pixel) {
    return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) == 0xFF && ((pixel >> 8) & 0xFF) <= 20 &&
           (pixel & 0xFF) <= 30;
}

}  // namespace tarblaze
