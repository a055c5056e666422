#include <algorithm>
#include <cstring>

#include "video/frame_buffer.h"
#include "video/image.h"
#include "video/pixel_ops.h"
#include "video/pixel_position.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// The visible part of one drawing: image rows [firstRow, endRow) and columns
// [firstColumn, endColumn), image pixel (column, row) landing on target pixel
// (left + column, top + row).
struct Placement {
    const Image& image;
    uint32_t* target;
    int64_t targetWidth;
    int64_t left, top;
    int64_t firstColumn, endColumn;
    int64_t firstRow, endRow;

    uint32_t* targetAt(int64_t row, int64_t column) const {
        return target + (top + row) * targetWidth + (left + column);
    }
    const uint32_t* sourceAt(int64_t row, int64_t column) const {
        return image.pixels.data() + row * image.width + column;
    }
};

// Draws the row's spans over a row whose pixels are all in place.
void drawSpans(const Placement& at, int64_t row) {
    for (const PixelSpan& span : at.image.rowSpans(static_cast<int32_t>(row))) {
        const int64_t begin = std::max<int64_t>(span.begin, at.firstColumn);
        const int64_t end = std::min<int64_t>(span.end, at.endColumn);
        if (begin >= end) {
            continue;
        }
        const auto count = static_cast<size_t>(end - begin);
        if (span.keyed) {
            copyKeyedPixels(at.targetAt(row, begin), at.sourceAt(row, begin), count);
        } else {
            copyPixels(at.targetAt(row, begin), at.sourceAt(row, begin), count);
        }
    }
}

// Rows [first, end) cover whole target rows and each is opaque or still waits for the
// background: they are copied whole from the pixels as they show over the background, as
// one block where both strides agree.
void copyWholeRows(const Placement& at, int64_t first, int64_t end) {
    coverRows(at.top + first, at.top + end);
    const Image& image = at.image;
    const uint32_t* const source =
        (image.overBackground.empty() ? image.pixels : image.overBackground).data();
    const auto visible = static_cast<size_t>(at.endColumn - at.firstColumn);
    const int64_t blockRows = image.width == at.targetWidth ? end - first : 1;
    for (int64_t row = first; row < end; row += blockRows) {
        std::memcpy(at.targetAt(row, at.firstColumn), source + row * image.width + at.firstColumn,
                    visible * static_cast<size_t>(blockRows) * sizeof(uint32_t));
    }
}

// The end of the rows from `first` on that can be copied whole: opaque ones, and with the
// pixels over the background at hand, those still waiting for it.
int64_t wholeRowsEnd(const Placement& at, int64_t first) {
    const bool fillsBackground = !at.image.overBackground.empty();
    int64_t end = first;
    while (end < at.endRow) {
        end = std::min<int64_t>(at.image.opaqueUntil[static_cast<size_t>(end)], at.endRow);
        if (end == at.endRow) {
            break;
        }
        const int64_t waiting =
            fillsBackground ? waitingRowsEnd(at.top + end, at.top + at.endRow) - at.top : end;
        if (waiting == end) {
            break;
        }
        end = waiting;
    }
    return end;
}

}  // namespace

void drawImage(const Image* image, float x, float y) {
    uint32_t* const target = frameBufferTarget();
    if (image == nullptr || target == nullptr) {
        return;
    }
    const int64_t targetWidth = frameBufferWidth();
    const int64_t left = pixelPosition(x);
    const int64_t top = pixelPosition(y);
    const Placement at{
        *image,
        target,
        targetWidth,
        left,
        top,
        std::max<int64_t>(0, -left),
        std::min<int64_t>(image->width, targetWidth - left),
        std::max<int64_t>(0, -top),
        std::min<int64_t>(image->height, frameBufferHeight() - top),
    };
    if (at.firstColumn >= at.endColumn || at.firstRow >= at.endRow) {
        return;
    }
    const bool spansWholeRows = left + at.firstColumn == 0 && left + at.endColumn == targetWidth;
    if (!spansWholeRows) {
        settleRows(top + at.firstRow, top + at.endRow);
        for (int64_t row = at.firstRow; row < at.endRow; ++row) {
            drawSpans(at, row);
        }
        return;
    }
    // The road: its rows need no background beneath them.
    for (int64_t row = at.firstRow; row < at.endRow;) {
        const int64_t end = wholeRowsEnd(at, row);
        if (end > row) {
            copyWholeRows(at, row, end);
            row = end;
        } else {
            settleRows(top + row, top + row + 1);
            drawSpans(at, row);
            ++row;
        }
    }
}

}  // namespace tarblaze
