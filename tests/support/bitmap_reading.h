#pragma once
// A bitmap file read field by field, the plain way: what its header says and the colour
// of each pixel, for the tests that check the files the game embeds and writes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/byte_reader.h"

namespace tarblaze::test {

struct BmpHeader {
    std::string signature;
    uint32_t fileSize = 0, pixelOffset = 0, infoSize = 0, imageSize = 0;
    uint32_t reserved = 0, compression = 0, paletteColours = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bitsPerPixel = 0;

    // Rows are padded to whole 32-bit words.
    uint64_t rowBytes() const {
        return (static_cast<uint64_t>(width) * (bitsPerPixel / 8) + 3) / 4 * 4;
    }
    // Uncompressed pixels of whole bytes, every row inside the file.
    bool fitsIn(std::span<const uint8_t> file) const {
        return signature == "BM" && compression == 0 && bitsPerPixel >= 24 && width > 0 &&
               height > 0 && pixelOffset + rowBytes() * height <= file.size();
    }
};

inline BmpHeader readBmpHeader(std::span<const uint8_t> file) {
    ByteReader reader(file);
    BmpHeader h;
    const std::span<const uint8_t> signature = reader.bytes(2);
    h.signature.assign(signature.begin(), signature.end());
    h.fileSize = reader.u32();
    h.reserved = reader.u32();
    h.pixelOffset = reader.u32();
    h.infoSize = reader.u32();
    h.width = reader.i32();
    h.height = reader.i32();
    h.planes = reader.u16();
    h.bitsPerPixel = reader.u16();
    h.compression = reader.u32();
    h.imageSize = reader.u32();
    reader.skip(8);  // resolution
    h.paletteColours = reader.u32();
    return h;
}

// The colour at (x, y), top row first (the file keeps its rows bottom up), as 0xRRGGBB;
// 0 outside the file.
inline uint32_t bmpColour(std::span<const uint8_t> file, const BmpHeader& h, int x, int y) {
    const size_t bytesPerPixel = h.bitsPerPixel / 8;
    ByteReader reader(file);
    reader.seek(
        static_cast<size_t>(h.pixelOffset + (h.height - 1 - y) * h.rowBytes() + x * bytesPerPixel));
    const uint32_t b = reader.u8(), g = reader.u8(), r = reader.u8();
    return r << 16 | g << 8 | b;
}

}  // namespace tarblaze::test
