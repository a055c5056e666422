/*
 * Makes altered copies of a draw list, so the caller's list stays as it was. The replacement and
 * extra calls hold plain pointers to pictures, either ones the position state owns or the gapped
 * road kept here, and those must outlive the list.
 */
#include "bench/scenes.h"

#include "game/explosions.h"
#include "game/game_state.h"
#include "video/image.h"

namespace tarblaze {

namespace {

// Compares picture addresses, not pixels, so the gapped copy itself does not count as road.
bool isRoad(const DrawCall& call) {
    const auto& roads = positionState().roadPieces;
    return call.image != nullptr &&
           (call.image == roads[0].image.get() || call.image == roads[1].image.get());
}

}  // namespace

const Image* gappedRoad() {
    // Built on the first call and shared by every later one, so the pointer stays the same.
    static const OwnedImage road = [] {
        const Image& plain = *positionState().roadPieces[0].image;
        OwnedImage gapped(createImage(plain.width, plain.height));
        gapped->pixels = plain.pixels;
        // A fixed sequence, so that every run makes the same gaps.
        uint32_t state = 20261218;
        const auto gaps =
            static_cast<size_t>(gappedRoadShare * static_cast<double>(gapped->pixels.size()));
        // Counts only pixels that were not transparent yet, so a place hit twice does not lower
        // the share: 1000 pixels get 30 new gaps.
        for (size_t made = 0; made < gaps;) {
            state = state * 1664525u + 1013904223u;
            uint32_t& pixel = gapped->pixels[state % gapped->pixels.size()];
            if (pixel != transparentColour) {
                pixel = transparentColour;
                ++made;
            }
        }
        // Comes after the last gap, so that it works on the final pixels.
        indexSpans(*gapped);
        return gapped;
    }();
    return road.get();
}

DrawList withGappedRoad(const DrawList& calls) {
    DrawList changed = calls;
    for (DrawCall& call : changed) {
        if (isRoad(call)) {
            call.image = gappedRoad();
        }
    }
    return changed;
}

DrawList withMoreSprites(const DrawList& calls, int32_t extra) {
    DrawList more = calls;
    const Image* car = positionState().player.image.get();
    const Image* explosion = positionState().explosionFrames[2].image.get();
    for (int32_t i = 0; i < extra; ++i) {
        // Columns and rows from a fixed stride, which reaches every part of the frame.
        const auto x = static_cast<float>((i * 37) % (frameWidth - 32));
        const auto y = static_cast<float>((i * 71) % (frameHeight - 32));
        more.push_back({i % 2 == 0 ? car : explosion, x, y, 0});
    }
    return more;
}

}  // namespace tarblaze
