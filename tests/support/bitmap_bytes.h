#pragma once
// Builds bitmap files in memory for the tests and the fixture maker: the file header and
// an information header of the given size, then the pixels, bottom row first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/little_endian.h"

namespace tarblaze::test {

// Picture pixels are 0xXXRRGGBB, top row first; the top byte becomes the fourth byte of
// a 32-bit pixel and is dropped at 24 bits. Header fields an information header of
// more than 40 bytes adds are zero.
inline std::vector<uint8_t> bitmapBytes(int32_t width, int32_t height, uint16_t bitsPerPixel,
                                        const std::vector<uint32_t>& pixels,
                                        uint32_t infoHeaderSize = 40) {
    const size_t bytesPerPixel = bitsPerPixel / 8;
    const size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t pixelOffset = 14 + infoHeaderSize;
    const auto imageBytes = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> bytes(pixelOffset, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe32(bytes, 2, pixelOffset + imageBytes);
    putLe32(bytes, 10, pixelOffset);
    putLe32(bytes, 14, infoHeaderSize);
    putLe32(bytes, 18, static_cast<uint32_t>(width));
    putLe32(bytes, 22, static_cast<uint32_t>(height));
    putLe16(bytes, 26, 1);
    putLe16(bytes, 28, bitsPerPixel);
    putLe32(bytes, 34, imageBytes);
    for (int32_t row = height - 1; row >= 0; --row) {
        const size_t rowStart = bytes.size();
        for (int32_t column = 0; column < width; ++column) {
            const uint32_t pixel = pixels[static_cast<size_t>(row) * width + column];
            for (size_t byte = 0; byte < bytesPerPixel; ++byte) {
                bytes.push_back(static_cast<uint8_t>(pixel >> (8 * byte)));
            }
        }
        bytes.resize(rowStart + stride, 0);
    }
    return bytes;
}

}  // namespace tarblaze::test
