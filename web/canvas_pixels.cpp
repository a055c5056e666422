#include "web/canvas_pixels.h"

namespace tarblaze {

void toCanvasPixels(const uint32_t* argb, uint32_t* rgba, size_t count) {
    // A loop the compiler turns into SIMD shuffles.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = argb[i];
        rgba[i] =
            0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
    }
}

}  // namespace tarblaze
