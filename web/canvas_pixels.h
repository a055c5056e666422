#pragma once
// The renderer's pixels (0x00RRGGBB; the top byte is no alpha) in the byte order of a
// canvas's ImageData (R, G, B, A in memory), opaque.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

void toCanvasPixels(const uint32_t* argb, uint32_t* rgba, size_t count);

}  // namespace tarblaze
