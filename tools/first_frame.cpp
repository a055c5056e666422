// Draws the opening of a game with the real pictures, renderer and game rules, and
// saves the picture for the documentation:
//
//   first_frame docs/first-frame.png
//
// The enemies start above the road, so the picture is taken once all three have driven
// into view and the player has a shot in flight.

#include <cstdio>

#include "game/headless_game.h"
#include "tools/png_file.h"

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
    HeadlessGame headless(width, height);
    headless.start(seed);
    TickInput input;
    for (int tick = 1; tick <= ticksShown; ++tick) {
        input.fire = tick >= ticksUntilFire;
        headless.tick(input);
    }
    if (!writePng(argv[1], headless.frame(), width, height)) {
        std::fprintf(stderr, "first_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
