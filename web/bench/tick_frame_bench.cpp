// The browser game's benchmark, built twice from this one file: natively (a program that
// prints its figures) and by emscripten (a module the benchmark's page runs in chromium).
// It times what a tick and its frame cost, with the aiming player of the whole-game
// tests, and the picture the page puts on its canvas.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "tests/support/aiming_player.h"
#include "ui/pixel_canvas.h"
#include "ui/window_picture.h"
#include "video/renderer.h"
#include "web/browser_game.h"
#include "web/canvas_pixels.h"

namespace {

using Clock = std::chrono::steady_clock;

double nsPerRound(Clock::time_point start, int rounds) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / rounds;
}

std::vector<uint32_t> canvasPixels(1);  // what the timed loops keep, so it is not left out

}  // namespace

extern "C" {

// Nanoseconds a tick and its frame take, over this many ticks of whole games.
double benchTickFrame(int ticks) {
    tarblaze::HeadlessGame headless(tarblaze::playfieldWidth, tarblaze::playfieldHeight);
    headless.start(20240611);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < ticks; ++i) {
        if (tarblaze::gameOver || tarblaze::won) {
            headless.start(static_cast<uint32_t>(i));
        }
        headless.tick(tarblaze::test::aimAtTheLowestEnemy());
    }
    return nsPerRound(start, ticks);
}

// Nanoseconds the canvas's picture takes whole: the strip and the playfield composed,
// then all of it turned into the canvas's byte order (what a frame cost before the
// strip was left standing, and what it costs when the strip changes).
double benchWholePicture(int rounds) {
    tarblaze::HeadlessGame headless(tarblaze::playfieldWidth, tarblaze::playfieldHeight);
    headless.start(20240611);
    headless.tick();
    const std::vector<tarblaze::KeyHelp> keys = {{"fire", "Space, X", "A, B"}};
    tarblaze::SideStrip strip;
    strip.keys = keys;
    tarblaze::PixelCanvas picture{tarblaze::windowPictureWidth, tarblaze::windowPictureHeight};
    std::vector<uint32_t> converted(picture.pixels.size());
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        strip.score = static_cast<uint32_t>(i);
        tarblaze::drawPlayfieldAndStrip(picture, headless.frame().data(), strip);
        tarblaze::toCanvasPixels(picture.pixels.data(), converted.data(), converted.size());
    }
    canvasPixels[0] = converted[0];
    return nsPerRound(start, rounds);
}

// Nanoseconds the browser game takes to make a frame's picture while the strip stands:
// the picture composed (the strip left as it is) and the FrameBuffer completed, which the
// page then puts as it is.
double benchFramePicture(int rounds) {
    tarblaze::startBrowserGame("", "", 20240611, 0);
    tarblaze::beginTicking(0);
    tarblaze::runLoopPass(100);
    tarblaze::composePicture();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        tarblaze::composePicture();
        canvasPixels[0] = tarblaze::frameBufferPixels()[static_cast<size_t>(i) % 1000];
    }
    return nsPerRound(start, rounds);
}

// The picture's width the last benchFramePicture changed.
int benchChangedWidth() {
    return tarblaze::pictureChangedWidth();
}

// The browser game's picture, for the page to put on its canvas.
const uint32_t* benchCanvas() {
    return tarblaze::composePicture();
}

// The FrameBuffer, which the page puts as it is while the strip stands.
const uint32_t* benchFrame() {
    return tarblaze::frameBufferPixels();
}

}  // extern "C"

#if !defined(__EMSCRIPTEN__)
int main() {
    const double tickFrameNs = benchTickFrame(20000);
    const double wholeNs = benchWholePicture(1000);
    std::printf("{\"tickFrameNs\": %.0f, \"wholePictureNs\": %.0f, \"framePictureNs\": %.0f}\n",
                tickFrameNs, wholeNs, benchFramePicture(1000));
}
#endif
