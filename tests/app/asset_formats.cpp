/*
 * Reads the header fields of wave and bitmap assets and looks up rows of the asset table by name.
 */
#include "asset_formats.h"

#include "app/byte_reader.h"

namespace tarblaze {

namespace {
std::string tag(ByteReader& reader, size_t length) {
    const std::span<const uint8_t> bytes = reader.bytes(length);
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

// Reads the fields in file order, 44 bytes in all, so the data tag is taken to follow the format
// fields directly. Tags are returned as found, not checked.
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

Picture picture(const AssetRow& row) {
    const BmpHeader h = readBmpHeader(bytesOf(row));
    return {h, h.width, h.height, bytesOf(row)};
}

std::span<const uint8_t> bytesOf(const AssetRow& row) {
    return {row.bytes, row.size};
}

// The first row of that name wins; nullptr when there is none.
const AssetRow* findRow(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tarblaze
