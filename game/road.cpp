#include "game/road.h"

#include "game/game_state.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {
constexpr int32_t lowestTop = 512;
// A piece that passes the bottom jumps up by 1025 pixels; the 513-pixel pictures then
// still cover the road without a gap.
constexpr int32_t wrappedTop = -512;
}  // namespace

void scrollRoad() {
    Actor& first = roadPieces[0];
    Actor& second = roadPieces[1];
    first.counter += 1;
    second.counter += 1;
    if (second.counter > lowestTop) {
        second.counter = wrappedTop;
    }
    if (first.counter > lowestTop) {
        first.counter = wrappedTop;
    }
    drawRoad();
}

void drawRoad() {
    for (const Actor& piece : roadPieces) {
        drawImage(piece.image.get(), 0.0f, static_cast<float>(piece.counter));
    }
}

}  // namespace tarblaze
