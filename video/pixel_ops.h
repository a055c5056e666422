#pragma once
// The two inner loops of the renderer.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

void fillPixels(uint32_t* target, size_t count, uint32_t colour);

// Copies stored image pixels, leaving the target pixel wherever the source is
// transparentColour.
void copyKeyedPixels(uint32_t* target, const uint32_t* source, size_t count);

}  // namespace tarblaze
