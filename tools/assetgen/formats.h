#pragma once
// The file formats the game reads, written byte for byte: uncompressed bottom-up BMPs,
// 16-bit PCM RIFF waves with exactly two chunks, and 8-bit palette icons.

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// 24-bit BMP: 14 + 40 header bytes, pixels at 54, rows padded to 4 bytes.
Bytes encodeBmp24(const Canvas& picture);
// 32-bit BMP whose image-size field counts `extraTail` bytes past the last row; those
// bytes end the file as zeros.
Bytes encodeBmp32(const Canvas& picture, uint32_t extraTail);

// Interleaved 16-bit samples; `channels` of them make one frame.
Bytes encodeWave(const std::vector<int16_t>& samples, int channels, int rate);

// Icon with one 8-bit palette image per canvas, the palette shared by all. Magenta
// pixels become transparent through the icon's mask.
Bytes encodeIcon(const std::vector<Canvas>& images);

void writeFile(const std::string& path, const Bytes& bytes);

}  // namespace assetgen
