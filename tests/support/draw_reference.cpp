/*
 * Draws an image into the frame buffer by testing each pixel on its own for clipping and
 * transparency, so the result depends on no shortcut.
 */
#include "tests/support/draw_reference.h"

#include "video/image.h"
#include "video/pixel_position.h"

namespace tarblaze {

void drawImageReference(const Image* image, float x, float y) {
    uint32_t* const target = frameBufferPixels();
    if (image == nullptr || target == nullptr) {
        return;
    }
    // Sums in 64 bits cannot wrap for positions near the 32-bit limits.
    const int64_t left = pixelPosition(x);
    const int64_t top = pixelPosition(y);
    for (int64_t row = 0; row < image->height; ++row) {
        for (int64_t column = 0; column < image->width; ++column) {
            const int64_t targetX = left + column;
            const int64_t targetY = top + row;
            // Clipping per pixel lets an image hang over any edge, or lie wholly outside.
            if (targetX < 0 || targetX >= frameBufferWidth() || targetY < 0 ||
                targetY >= frameBufferHeight()) {
                continue;
            }
            const uint32_t pixel = image->pixels[static_cast<size_t>(row * image->width + column)];
            // The top byte takes no part in the comparison and is stored as zero.
            if ((pixel & 0x00FFFFFF) != transparentColour) {
                target[targetY * frameBufferWidth() + targetX] = pixel & 0x00FFFFFF;
            }
        }
    }
}

}  // namespace tarblaze
