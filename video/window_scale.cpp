/*
 * Chooses whole-number scales and places rectangles by integer arithmetic alone, with no state
 * kept between calls. Positions and sizes are widened to 64 bits where a sum or product could pass
 * 32.
 */
#include "video/window_scale.h"

#include <algorithm>

namespace tarblaze {

int32_t largestScaleThatFits(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth,
                             int32_t pictureHeight) {
    if (pictureWidth < 1 || pictureHeight < 1) {
        return 1;
    }
    const int32_t fits = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    return std::clamp(fits, 1, largestChosenScale);
}

ScreenRect keptWithin(const ScreenRect& window, const ScreenRect& area) {
    const auto kept = [](int64_t at, int64_t size, int64_t areaAt, int64_t areaSize) {
        // The outer max wins when the window is larger than the area: at 50 with size 300 in an
        // area from 0 to 200, the min gives -100 and the max brings it back to 0.
        return static_cast<int32_t>(std::max(std::min(at, areaAt + areaSize - size), areaAt));
    };
    return {kept(window.x, window.width, area.x, area.width),
            kept(window.y, window.height, area.y, area.height), window.width, window.height};
}

ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                     int32_t pictureHeight) {
    if (outputWidth < 1 || outputHeight < 1 || pictureWidth < 1 || pictureHeight < 1) {
        return {0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
    }
    // A 300 by 200 picture in a 1000 by 700 output gets scale 3: 900 by 600, placed at (50, 50).
    const int32_t scale =
        std::max(std::min(outputWidth / pictureWidth, outputHeight / pictureHeight), 1);
    const int64_t width = int64_t{pictureWidth} * scale;
    const int64_t height = int64_t{pictureHeight} * scale;
    // Halved towards minus infinity, so that a clipped picture loses as much on each side.
    return {static_cast<int32_t>((outputWidth - width) >> 1),
            static_cast<int32_t>((outputHeight - height) >> 1), static_cast<int32_t>(width),
            static_cast<int32_t>(height)};
}

}  // namespace tarblaze
