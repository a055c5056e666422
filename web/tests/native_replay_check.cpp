// A replay file played through the native headless game, for the browser tests: prints
// whether it ends as it was recorded, its score, and a hash of its last frame's
// playfield in the canvas's byte order (FNV-1a, 32 bits, over the bytes), as the page
// shows it.
//
//   native_replay_check FILE

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "ui/window_picture.h"
#include "web/canvas_pixels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: native_replay_check FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const tarblaze::DecodedReplay decoded = tarblaze::decodeReplay(bytes);
    if (!decoded.replay) {
        std::fprintf(stderr, "%s: %s\n", argv[1], decoded.error.c_str());
        return 1;
    }
    tarblaze::HeadlessGame headless(tarblaze::playfieldWidth, tarblaze::playfieldHeight);
    headless.start(decoded.replay->seed);
    for (const tarblaze::ReplayTick& tick : decoded.replay->ticks) {
        if (tick.newGame) {
            headless.chooseNewGame();
        }
        headless.tick(tick.input);
    }
    std::vector<uint32_t> canvas(headless.frame().size());
    tarblaze::toCanvasPixels(headless.frame().data(), canvas.data(), canvas.size());
    uint32_t hash = 0x811C9DC5u;
    for (const uint32_t pixel : canvas) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFFu)) * 0x01000193u;
        }
    }
    std::printf("{\"otherRules\": %s, \"score\": %u, \"playfieldHash\": \"%x\"}\n",
                tarblaze::playedWithOtherRules(*decoded.replay) ? "true" : "false",
                tarblaze::gameScore(), hash);
}
