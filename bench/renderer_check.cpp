#include "bench/renderer_check.h"

#include <cstdio>
#include <vector>

#include "app/asset_list.h"
#include "bench/data_folder.h"
#include "bench/game_position.h"
#include "bench/scenes.h"
#include "game/actor.h"
#include "game/sprite.h"
#include "tests/support/draw_reference.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// Whatever the previous frame left, so that a row wrongly left unwritten shows.
void fillWithNoise(uint32_t seed) {
    uint32_t* pixels = frameBufferPixels();
    for (int32_t i = 0; i < frameWidth * frameHeight; ++i) {
        pixels[i] = (seed + i) * 2654435761u;
    }
}

// Each call with the reference rule, or a disc, on a FrameBuffer whose clear has been
// written out in full first.
void drawPlainly(const DrawList& calls) {
    clearFrameBuffer();
    frameBufferPixels();
    for (const DrawCall& call : calls) {
        frameBufferPixels();
        if (call.image != nullptr) {
            drawImageReference(call.image, call.x, call.y);
        } else {
            fillCircle(call.x, call.y, 2.0f, call.colour);
        }
    }
}

std::vector<uint32_t> frame() {
    const uint32_t* pixels = frameBufferPixels();
    return {pixels, pixels + frameWidth * frameHeight};
}

}  // namespace

bool rendererMatchesReference() {
    prepareDataFolder();
    setupFrameBuffer(frameWidth, frameHeight);
    Actor road, overlay, car, explosion;
    loadSprite(road, assets::roadBmp);
    loadSprite(overlay, assets::govrBmp);
    loadSprite(car, assets::plyBmp);
    loadSprite(explosion, assets::d2Bmp);

    // The road at each place from wholly above to wholly below the frame, and shifted
    // sideways so that it no longer covers whole rows; over it, pictures and shots in
    // rows it covers and rows it leaves bare.
    const float roadTops[] = {-513, -512, -300, -1, 0, 1, 200, 511, 512};
    const float roadLefts[] = {0, 1, -1};
    uint32_t scene = 0;
    for (const Image* roadImage : {static_cast<const Image*>(road.image.get()), gappedRoad()}) {
        for (const float top : roadTops) {
            for (const float left : roadLefts) {
                const DrawList calls = {
                    {roadImage, left, top, 0},
                    {car.image.get(), 100, top - 10, 0},
                    {nullptr, 50, top - 1, 0xFF123456},
                    {nullptr, 60, top + 513, 0xFF20C040},
                    {explosion.image.get(), -20, top + 500, 0},
                    {overlay.image.get(), 0, 0, 0},
                };
                fillWithNoise(++scene);
                drawWithRenderer(calls);
                const std::vector<uint32_t> fast = frame();
                fillWithNoise(scene);
                drawPlainly(calls);
                const int64_t wrong = differingPixels(fast.data(), frame().data(), false);
                if (wrong != 0) {
                    std::fprintf(stderr,
                                 "renderer: %s road at (%.0f, %.0f) draws %lld pixels wrong\n",
                                 roadImage == gappedRoad() ? "gapped" : "the game's", left, top,
                                 static_cast<long long>(wrong));
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace tarblaze
