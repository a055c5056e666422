#pragma once
// Sizes of the native game's window: the picture is shown at a whole-number scale so
// that every picture pixel is the same square of screen pixels.

#include <cstdint>

namespace tarblaze {

inline constexpr int32_t largestChosenScale = 4;  // Ctrl+1 to Ctrl+4

// The largest scale whose picture fits 85% of the display's height; at least 1.
int32_t defaultScale(int32_t displayHeight, int32_t pictureHeight);

struct ScreenRect {
    int32_t x, y, width, height;
    bool operator==(const ScreenRect&) const = default;
};

// Where the picture goes in an output of that many pixels: the largest whole multiple
// of its size that fits, centred, with black bars around it. An output smaller than
// the picture gets it shrunk to fit, its shape kept.
ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                     int32_t pictureHeight);

}  // namespace tarblaze
