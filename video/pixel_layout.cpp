/*
 * Converts colours to the pixel order chosen at compile time, by one of two versions of the same
 * functions.
 */
#include "video/pixel_layout.h"

#include "video/renderer.h"

namespace tarblaze {

#if defined(TARBLAZE_CANVAS_PIXELS)

namespace {

uint32_t redAndBlueExchanged(uint32_t pixel) {
    return (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}

}  // namespace

uint32_t framePixel(uint32_t argb) {
    return redAndBlueExchanged(argb);
}

uint32_t storedPixel(uint32_t colour) {
    const uint32_t rgb = colour & 0x00FFFFFFu;
    // 0xFF8040 becomes 0xFF4080FF. The set top byte keeps an exchanged colour from ever equalling
    // transparentColour.
    return rgb == transparentColour ? rgb : 0xFF000000u | redAndBlueExchanged(rgb);
}

#else

uint32_t framePixel(uint32_t argb) {
    return argb;
}

uint32_t storedPixel(uint32_t colour) {
    return colour & 0x00FFFFFFu;
}

#endif

}  // namespace tarblaze
