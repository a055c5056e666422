#pragma once
// What the headers of the embedded pictures and sounds say, read the way the game's
// loaders read them.

#include <cstdint>
#include <span>
#include <string>

#include "app/asset_table.h"
#include "tests/support/bitmap_reading.h"

namespace tarblaze {

using test::BmpHeader;
using test::readBmpHeader;

struct WaveHeader {
    std::string riff, wave, fmt, data;
    uint32_t riffSize = 0, fmtSize = 0, dataSize = 0, rate = 0, byteRate = 0;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
};
WaveHeader readWaveHeader(std::span<const uint8_t> file);

// The picture's colours, top row first, as 0xRRGGBB.
struct Picture {
    BmpHeader header;
    int width = 0, height = 0;
    std::span<const uint8_t> file;
    uint32_t at(int x, int y) const { return test::bmpColour(file, header, x, y); }
};
Picture picture(const AssetRow& row);

inline constexpr uint32_t magentaRgb = 0xFF00FF;

std::span<const uint8_t> bytesOf(const AssetRow& row);
const AssetRow* findRow(std::string_view name);

}  // namespace tarblaze
