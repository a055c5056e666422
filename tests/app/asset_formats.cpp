#include "asset_formats.h"

#include "app/byte_reader.h"

namespace tarblaze {

namespace {
std::string tag(ByteReader& reader, size_t length) {
    const std::span<const uint8_t> bytes = reader.bytes(length);
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

BmpHeader readBmpHeader(std::span<const uint8_t> file) {
    ByteReader reader(file);
    BmpHeader h;
    h.signature = tag(reader, 2);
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

WaveHeader readWaveHeader(std::span<const uint8_t> file) {
    ByteReader reader(file);
    WaveHeader h;
    h.riff = tag(reader, 4);
    h.riffSize = reader.u32();
    h.wave = tag(reader, 4);
    h.fmt = tag(reader, 4);
    h.fmtSize = reader.u32();
    h.formatTag = reader.u16();
    h.channels = reader.u16();
    h.rate = reader.u32();
    h.byteRate = reader.u32();
    h.blockAlign = reader.u16();
    h.bitsPerSample = reader.u16();
    h.data = tag(reader, 4);
    h.dataSize = reader.u32();
    return h;
}

uint32_t Picture::at(int x, int y) const {
    const size_t rowBytes = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    ByteReader reader(file);
    reader.seek(pixelOffset + (height - 1 - y) * rowBytes + x * bytesPerPixel);
    const uint32_t b = reader.u8(), g = reader.u8(), r = reader.u8();
    return r << 16 | g << 8 | b;
}

Picture picture(const AssetRow& row) {
    const BmpHeader h = readBmpHeader(bytesOf(row));
    return {h.width, h.height, h.bitsPerPixel / 8, h.pixelOffset, bytesOf(row)};
}

std::span<const uint8_t> bytesOf(const AssetRow& row) {
    return {row.bytes, row.size};
}

const AssetRow* findRow(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tarblaze
