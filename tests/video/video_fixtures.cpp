/*
 * Builds Images through the real decoder and copies whole frames out of and into the FrameBuffer.
 */
#include "video_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarblaze::test {

OwnedImage imageOf(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    OwnedImage image(createImage(width, height));
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(decodeBitmap(bitmapBytes(width, height, 24, pixels), image.get()));
    return image;
}

std::vector<uint32_t> frame() {
    const uint32_t* pixels = frameBufferPixels();
    return {pixels, pixels + static_cast<size_t>(frameBufferWidth()) * frameBufferHeight()};
}

// The size is not checked: pixels may hold at most width times height values of the current
// FrameBuffer.
void fillFrame(const std::vector<uint32_t>& pixels) {
    std::copy(pixels.begin(), pixels.end(), frameBufferPixels());
}

}  // namespace tarblaze::test
