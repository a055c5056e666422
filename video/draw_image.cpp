#include <algorithm>
#include <cstring>

#include "video/frame_buffer.h"
#include "video/image.h"
#include "video/pixel_ops.h"
#include "video/pixel_position.h"
#include "video/renderer.h"

namespace tarblaze {

void drawImage(const Image* image, float x, float y) {
    uint32_t* const target = frameBufferTarget();
    if (image == nullptr || target == nullptr) {
        return;
    }
    const int64_t targetWidth = frameBufferWidth();
    const int64_t left = pixelPosition(x);
    const int64_t top = pixelPosition(y);
    // The visible part, in image coordinates.
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t endColumn = std::min<int64_t>(image->width, targetWidth - left);
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t endRow = std::min<int64_t>(image->height, frameBufferHeight() - top);
    if (firstColumn >= endColumn || firstRow >= endRow) {
        return;
    }
    const bool coversWholeRows =
        image->opaque && left + firstColumn == 0 && left + endColumn == targetWidth;
    if (coversWholeRows) {
        coverRows(top + firstRow, top + endRow);
    } else {
        settleRows(top + firstRow, top + endRow);
    }
    if (coversWholeRows && image->width == targetWidth) {
        // The road: as wide as the FrameBuffer and without a transparent pixel, so its
        // visible rows are one block in both.
        std::memcpy(target + (top + firstRow) * targetWidth,
                    image->pixels.data() + firstRow * image->width,
                    static_cast<size_t>((endRow - firstRow) * targetWidth) * sizeof(uint32_t));
        return;
    }
    for (int64_t row = firstRow; row < endRow; ++row) {
        uint32_t* const targetRow = target + (top + row) * targetWidth;
        const uint32_t* const sourceRow = image->pixels.data() + row * image->width;
        for (const PixelSpan& span : image->rowSpans(static_cast<int32_t>(row))) {
            const int64_t begin = std::max<int64_t>(span.begin, firstColumn);
            const int64_t end = std::min<int64_t>(span.end, endColumn);
            if (begin >= end) {
                continue;
            }
            uint32_t* const to = targetRow + (left + begin);
            const uint32_t* const from = sourceRow + begin;
            const auto count = static_cast<size_t>(end - begin);
            if (span.keyed) {
                copyKeyedPixels(to, from, count);
            } else {
                std::memcpy(to, from, count * sizeof(uint32_t));
            }
        }
    }
}

}  // namespace tarblaze
