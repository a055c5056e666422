#pragma once
// The byte order of the renderer's pixels, chosen when a program is linked. The
// renderer's own is 0xAARRGGBB as a 32-bit value, the order of the Windows game's and the
// native game's pictures (tarblaze_pixels_native, which every build but the browser's
// links). The browser's page links tarblaze_pixels_canvas, this file's functions built
// with TARBLAZE_CANVAS_PIXELS: R, G, B, A in memory, the order of a canvas's ImageData,
// with every pixel drawn opaque, so that a frame goes to the canvas as it is.

#include <cstdint>

namespace tarblaze {

// A colour given as 0xAARRGGBB, as the FrameBuffer holds it.
uint32_t framePixel(uint32_t argb);
// An image pixel of the colour 0x..RRGGBB as images keep it: exactly transparentColour
// where the low 24 bits are that, otherwise the pixel as drawn (in the renderer's own
// order with its top byte clear), so that drawing never masks.
uint32_t storedPixel(uint32_t colour);

}  // namespace tarblaze
