/*
 * Keeps the one picture that is drawn into, with a flag per row for a background fill still owed.
 * clearFrameBuffer sets the flags; settleRows pays the fill and coverRows cancels it. A drawing
 * has to call one of the two before it writes, or a later settle would paint the background over
 * it. waitingRows equals the number of set flags, so both cost almost nothing once it reaches
 * zero.
 */
#include "video/frame_buffer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "video/image.h"
#include "video/pixel_ops.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

struct FrameBuffer {
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> waiting;  // per row: cleared, background not yet written
    int64_t waitingRows = 0;
    int32_t width = 0;
    int32_t height = 0;
};

FrameBuffer frameBuffer;

}  // namespace

void setupFrameBuffer(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide) {
        return;
    }
    try {
        // Both vectors are complete before the assignment, so a failed allocation cannot leave the
        // size and the pixels disagreeing.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, backgroundColour);
        std::vector<uint8_t> waiting(height, 0);
        frameBuffer = {std::move(pixels), std::move(waiting), 0, width, height};
    } catch (const std::bad_alloc&) {
        // The old FrameBuffer, if any, stays.
    }
}

uint32_t* frameBufferPixels() {
    settleRows(0, frameBuffer.height);
    return frameBufferTarget();
}

uint32_t* frameBufferTarget() {
    return frameBuffer.pixels.empty() ? nullptr : frameBuffer.pixels.data();
}

int32_t frameBufferWidth() {
    return frameBuffer.width;
}

int32_t frameBufferHeight() {
    return frameBuffer.height;
}

void clearFrameBuffer() {
    std::fill(frameBuffer.waiting.begin(), frameBuffer.waiting.end(), uint8_t{1});
    frameBuffer.waitingRows = frameBuffer.height;
}

void settleRows(int64_t first, int64_t end) {
    // An empty or reversed range, which fillCircle passes for a disc off the picture, does
    // nothing.
    for (int64_t row = first; row < end && frameBuffer.waitingRows > 0; ++row) {
        const auto at = static_cast<size_t>(row);  // within the FrameBuffer's rows
        if (frameBuffer.waiting[at] != 0) {
            frameBuffer.waiting[at] = 0;
            --frameBuffer.waitingRows;
            fillPixels(frameBuffer.pixels.data() + row * frameBuffer.width, frameBuffer.width,
                       backgroundColour);
        }
    }
}

void coverRows(int64_t first, int64_t end) {
    if (frameBuffer.waitingRows > 0) {
        const auto from = frameBuffer.waiting.begin() + static_cast<ptrdiff_t>(first);
        const auto to = frameBuffer.waiting.begin() + static_cast<ptrdiff_t>(end);
        // Counted before the flags are cleared, since some rows may be settled already: with 490
        // rows cleared and row 3 settled, covering [0, 10) takes 489 down by 9 to 480.
        frameBuffer.waitingRows -= std::count(from, to, uint8_t{1});
        std::fill(from, to, uint8_t{0});
    }
}

int64_t waitingRowsEnd(int64_t first, int64_t end) {
    const auto rows = frameBuffer.waiting.begin();
    return std::find(rows + static_cast<ptrdiff_t>(first), rows + static_cast<ptrdiff_t>(end),
                     uint8_t{0}) -
           rows;
}

}  // namespace tarblaze
