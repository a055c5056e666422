#pragma once
// What the headers of the embedded pictures and sounds say, read the way the game's
// loaders read them.

#include <cstdint>
#include <span>
#include <string>

#include "app/asset_table.h"

namespace tarblaze {

struct BmpHeader {
    std::string signature;
    uint32_t fileSize = 0, pixelOffset = 0, infoSize = 0, imageSize = 0;
    uint32_t reserved = 0, compression = 0, paletteColours = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bitsPerPixel = 0;
};
BmpHeader readBmpHeader(std::span<const uint8_t> file);

struct WaveHeader {
    std::string riff, wave, fmt, data;
    uint32_t riffSize = 0, fmtSize = 0, dataSize = 0, rate = 0, byteRate = 0;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
};
WaveHeader readWaveHeader(std::span<const uint8_t> file);

// The picture's colours, top row first, as 0xRRGGBB.
struct Picture {
    int width = 0, height = 0, bytesPerPixel = 0;
    uint32_t pixelOffset = 0;
    std::span<const uint8_t> file;
    uint32_t at(int x, int y) const;
};
Picture picture(const AssetRow& row);

inline constexpr uint32_t magentaRgb = 0xFF00FF;

std::span<const uint8_t> bytesOf(const AssetRow& row);
const AssetRow* findRow(std::string_view name);

}  // namespace tarblaze
