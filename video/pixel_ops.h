#pragma once
// The inner loops of the renderer.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

void fillPixels(uint32_t* target, size_t count, uint32_t colour);

// Copies pixels. Short runs, the most of a sprite's, are copied inline: a call into the
// C library costs more than the copy itself, above all in the 32-bit Windows build.
void copyPixels(uint32_t* target, const uint32_t* source, size_t count);

// Copies stored image pixels, leaving the target pixel wherever the source is
// transparentColour.
void copyKeyedPixels(uint32_t* target, const uint32_t* source, size_t count);

}  // namespace tarblaze
