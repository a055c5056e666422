#pragma once
// Small pictures made by the tests themselves: bitmap files written byte by byte, Images
// filled from them, and a look at the FrameBuffer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "video/renderer.h"

namespace tarblaze::test {

// Picture pixels are 0xXXRRGGBB, top row first; the top byte becomes the fourth byte of
// a 32-bit pixel and is dropped at 24 bits.
std::vector<uint8_t> bitmapBytes(int32_t width, int32_t height, uint16_t bitsPerPixel,
                                 const std::vector<uint32_t>& pixels, uint32_t infoHeaderSize = 40);

void patch16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value);
void patch32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// A new Image filled from a 24-bit bitmap of the same size.
OwnedImage imageOf(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

std::vector<uint32_t> frame();
void fillFrame(const std::vector<uint32_t>& pixels);

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace tarblaze::test
