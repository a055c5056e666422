#pragma once
// The inside of an Image, shared by the renderer's own files.

#include <cstdint>
#include <span>
#include <vector>

#include "video/pixel_layout.h"
#include "video/renderer.h"

namespace tarblaze {

// Pixels [begin, end) of one image row that are worth drawing. A plain span holds only
// opaque pixels and is copied as it is; a keyed span also holds transparent gaps too
// short to be worth a span of their own, and is drawn with the colour-key copy.
struct PixelSpan {
    uint16_t begin;
    uint16_t end;
    bool keyed;
};

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    // Rows top to bottom, each pixel as storedPixel gives it.
    std::vector<uint32_t> pixels;
    // Row y's spans start at spans[y * spansPerRow]; spanCounts[y] of them are in use.
    // Sized for the worst row when the image is made, so loading allocates nothing.
    int32_t spansPerRow = 0;
    std::vector<PixelSpan> spans;
    std::vector<uint16_t> spanCounts;
    // Per row: the first row from it on that has a transparent pixel, or height.
    std::vector<int32_t> opaqueUntil;
    // The pixels as they show over a row that waits for the background, the background
    // already in their transparent pixels: such a row is one plain copy, whatever holes
    // it has. Kept only for pictures as wide as the FrameBuffer with a transparent pixel
    // (the road a user may edit); empty otherwise, or when memory ran out.
    std::vector<uint32_t> overBackground;

    std::span<const PixelSpan> rowSpans(int32_t row) const {
        return {spans.data() + static_cast<size_t>(row) * spansPerRow, spanCounts[row]};
    }
};

// Rebuilds the spans and the rest from the pixels; called whenever the pixels change.
void indexSpans(Image& image);

}  // namespace tarblaze
