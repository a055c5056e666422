#pragma once
// Sizes of the native game's window: the picture is shown at a whole-number scale so
// that every picture pixel is the same square of screen pixels.

#include <cstdint>

namespace tarblaze {

inline constexpr int32_t largestChosenScale = 4;  // Ctrl+1 to Ctrl+4

struct ScreenRect {
    int32_t x, y, width, height;
    bool operator==(const ScreenRect&) const = default;
};

// The largest scale whose picture fits an area of that size (the display's usable area
// less the window's frame); at least 1, at most largestChosenScale.
int32_t largestScaleThatFits(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth,
                             int32_t pictureHeight);

// The window moved, as little as it takes, to lie wholly within the area; one larger than
// the area keeps its top left corner on it, where the title bar and the score are.
ScreenRect keptWithin(const ScreenRect& window, const ScreenRect& area);

// Where the picture goes in an output of that many pixels: the largest whole multiple
// of its size that fits, centred, with black bars around it. An output smaller than
// the picture shows it at 1x, centred and clipped: never at a fraction, which would
// blur the strip's text.
ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                     int32_t pictureHeight);

}  // namespace tarblaze
