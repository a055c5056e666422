// Draws the opening of a game with the real data files, renderer and game rules, and
// saves the picture for the documentation:
//
//   first_frame docs/first-frame.png
//
// The enemies start above the road, so the picture is taken once all three have driven
// into view and the player has a shot in flight.

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/data_files.h"
#include "app/folders.h"
#include "game/explosions.h"
#include "game/new_game.h"
#include "game/platform.h"
#include "game/random.h"
#include "game/tick.h"
#include "png_file.h"
#include "tests/game/fake_platform.h"
#include "video/renderer.h"

namespace {

// The game window's client area under the test desktop.
constexpr int width = 250, height = 471;
constexpr uint32_t seed = 2;  // shows all three looks of enemy car
constexpr int ticksUntilFire = 62, ticksShown = 70;

}  // namespace

int main(int argc, char** argv) {
    using namespace tarblaze;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarblaze-first-frame-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    setExeFolder(folder.string());
    writeDataFiles();

    FakePlatform fake;
    setPlatform(&fake);
    setupFrameBuffer(width, height);
    seedRandom(seed);
    loadExplosionFrames();
    newGame();
    clearFrameBuffer();
    for (int tick = 1; tick <= ticksShown; ++tick) {
        if (tick == ticksUntilFire) {
            fake.held.insert(Key::Space);
        }
        gameTick();
    }
    const bool saved =
        writePng(argv[1], {frameBufferPixels(), size_t{width} * height}, width, height);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!saved) {
        std::fprintf(stderr, "first_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
