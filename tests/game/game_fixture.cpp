#include "tests/game/game_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/data_files.h"
#include "app/folders.h"
#include "game/explosions.h"
#include "game/new_game.h"
#include "game/platform.h"
#include "game/random.h"
#include "game/tick.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// The data files are written once per process, as the game does at start-up.
class DataFolderEnvironment final : public testing::Environment {
  public:
    void SetUp() override {
        // ctest runs several of these processes at once.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tarblaze-game-tests-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        setExeFolder(folder_.string());
        writeDataFiles();
        setupFrameBuffer(frameWidth, frameHeight);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path folder_;
};

[[maybe_unused]] testing::Environment* const dataFolder =
    testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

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
    setPlatform(&fake);
    seedRandom(testSeed);
    panelThreadStarted = false;
    healthPack.state = ActorState::normal;
    loadExplosionFrames();
    runNewGameSequence();
    fake.calls = {};
    // Without its pictures the game would draw nothing and prove nothing.
    for (const Actor* actor : {&player, &enemies[0], &healthPack, &roadPieces[0], &pauseScreen,
                               &gameOverScreen, &wonScreen, &explosionFrames[2]}) {
        ASSERT_NE(actor->image, nullptr);
    }
}

void GameTest::TearDown() {
    setPlatform(nullptr);
}

void GameTest::runTicks(int count) {
    for (int i = 0; i < count; ++i) {
        gameTick();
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
    uint64_t hash = 0xCBF29CE484222325u;
    for (uint32_t pixel : currentFrame()) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((pixel >> (8 * byte)) & 0xFFu)) * 0x100000001B3u;
        }
    }
    return hash;
}

bool isPlayerShotColour(uint32_t pixel) {
    return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) == 0xFF && ((pixel >> 8) & 0xFF) <= 20 &&
           (pixel & 0xFF) <= 30;
}

}  // namespace tarblaze
