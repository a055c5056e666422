#include "video/image.h"

#include <algorithm>
#include <memory>
#include <new>

#include "video/frame_buffer.h"

namespace tarblaze {

namespace {

// A transparent gap at least this long ends a span; shorter gaps cost less to step over
// with the colour-key copy than a span of their own costs to start.
constexpr int32_t spanSplittingGap = 16;

// Spans of one row are separated by gaps of at least spanSplittingGap pixels and hold at
// least one pixel each.
int32_t mostSpansInRow(int32_t width) {
    return (width + spanSplittingGap) / (spanSplittingGap + 1);
}

// The copy of the pixels drawn over the background, for a picture that has a use for it.
void makeOverBackground(Image& image) {
    image.overBackground.clear();
    if (image.opaqueUntil[0] == image.height || image.width < frameBufferWidth()) {
        image.overBackground.shrink_to_fit();
        return;
    }
    try {
        image.overBackground = image.pixels;
    } catch (const std::bad_alloc&) {
        return;  // such rows are drawn span by span over their background instead
    }
    std::replace(image.overBackground.begin(), image.overBackground.end(), transparentColour,
                 backgroundColour);
}

}  // namespace

Image* createImage(int32_t width, int32_t height) {
    if (frameBufferTarget() == nullptr || width < 1 || height < 1 || width > maxPictureSide ||
        height > maxPictureSide) {
        return nullptr;
    }
    try {
        auto image = std::make_unique<Image>();
        image->width = width;
        image->height = height;
        image->pixels.assign(static_cast<size_t>(width) * height, storedPixel(0xFFFF00FF));
        image->spansPerRow = mostSpansInRow(width);
        image->spans.resize(static_cast<size_t>(image->spansPerRow) * height);
        image->spanCounts.assign(height, 0);
        image->opaqueUntil.assign(height, 0);
        return image.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void releaseImage(Image* image) {
    delete image;
}

void indexSpans(Image& image) {
    for (int32_t row = 0; row < image.height; ++row) {
        const uint32_t* pixels = image.pixels.data() + static_cast<size_t>(row) * image.width;
        PixelSpan* spans = image.spans.data() + static_cast<size_t>(row) * image.spansPerRow;
        uint16_t count = 0;
        int32_t x = 0;
        while (x < image.width) {
            while (x < image.width && pixels[x] == transparentColour) {
                ++x;
            }
            if (x == image.width) {
                break;
            }
            const int32_t begin = x;
            while (x < image.width && pixels[x] != transparentColour) {
                ++x;
            }
            if (count > 0 && begin - spans[count - 1].end < spanSplittingGap) {
                spans[count - 1].end = static_cast<uint16_t>(x);
                spans[count - 1].keyed = true;
            } else {
                spans[count++] = {static_cast<uint16_t>(begin), static_cast<uint16_t>(x), false};
            }
        }
        image.spanCounts[row] = count;
        const bool opaque =
            count == 1 && !spans[0].keyed && spans[0].begin == 0 && spans[0].end == image.width;
        image.opaqueUntil[row] = opaque ? -1 : row;
    }
    for (int32_t row = image.height - 1, until = image.height; row >= 0; --row) {
        until = image.opaqueUntil[row] < 0 ? until : row;
        image.opaqueUntil[row] = until;
    }
    makeOverBackground(image);
}

}  // namespace tarblaze
