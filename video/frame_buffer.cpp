#include <new>
#include <vector>

#include "video/image.h"
#include "video/pixel_ops.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

struct FrameBuffer {
    std::vector<uint32_t> pixels;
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
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, backgroundColour);
        frameBuffer = {std::move(pixels), width, height};
    } catch (const std::bad_alloc&) {
        // The old FrameBuffer, if any, stays.
    }
}

uint32_t* frameBufferPixels() {
    return frameBuffer.pixels.empty() ? nullptr : frameBuffer.pixels.data();
}

int32_t frameBufferWidth() {
    return frameBuffer.width;
}

int32_t frameBufferHeight() {
    return frameBuffer.height;
}

void clearFrameBuffer() {
    fillPixels(frameBuffer.pixels.data(), frameBuffer.pixels.size(), backgroundColour);
}

}  // namespace tarblaze
