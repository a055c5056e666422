#pragma once
// The renderer's own pixels (0x00RRGGBB; the top byte is no alpha) in the byte order of
// a canvas's ImageData (R, G, B, A in memory), opaque; and back, since the exchange of red
// and blue is its own inverse. The two may be the same pixels.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

void toCanvasPixels(const uint32_t* argb, uint32_t* rgba, size_t count);

}  // namespace tarblaze
