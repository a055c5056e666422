#include <algorithm>
#include <new>

#include "app/byte_reader.h"
#include "app/read_file.h"
#include "video/image.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

constexpr size_t pixelOffsetField = 10;
constexpr uint64_t fileHeaderBytes = 14;

// The plain information header and its two longer successors, which only add fields
// after the ones read here.
bool isKnownInfoHeader(uint32_t size) {
    return size == 40 || size == 108 || size == 124;
}

}  // namespace

bool decodeBitmap(std::span<const uint8_t> file, Image* image) {
    if (image == nullptr) {
        return false;
    }
    ByteReader reader(file);
    const uint8_t first = reader.u8();
    const uint8_t second = reader.u8();
    reader.seek(pixelOffsetField);
    const uint64_t pixelOffset = reader.u32();
    const uint32_t infoHeaderSize = reader.u32();
    const int32_t width = reader.i32();
    const int32_t height = reader.i32();
    const uint16_t planes = reader.u16();
    const uint16_t bitsPerPixel = reader.u16();
    const uint32_t compression = reader.u32();
    // A negative height would mean rows stored top-down; the game's pictures never are.
    // Pixel rows that overlap the headers come from a damaged offset.
    if (reader.overrun() || first != 'B' || second != 'M' || !isKnownInfoHeader(infoHeaderSize) ||
        pixelOffset < fileHeaderBytes + infoHeaderSize || width < 1 || height < 1 || planes != 1 ||
        compression != 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        return false;
    }

    const uint64_t bytesPerPixel = bitsPerPixel / 8;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * bytesPerPixel;
    const uint64_t rowStride = (rowBytes + 3) / 4 * 4;
    // Stored rows the file holds whole, found by division so that no hostile size can
    // overflow an offset.
    const uint64_t fileBytes = file.size();
    uint64_t rowsInFile = 0;
    if (pixelOffset <= fileBytes && rowBytes <= fileBytes - pixelOffset) {
        rowsInFile = (fileBytes - pixelOffset - rowBytes) / rowStride + 1;
    }

    // Stored row k is picture row height - 1 - k; walking up the picture reads the file
    // front to back, so a short file leaves exactly the rows it holds.
    const int32_t columns = std::min(width, image->width);
    const int32_t rows = std::min(height, image->height);
    for (int32_t row = rows - 1; row >= 0; --row) {
        const auto storedRow = static_cast<uint64_t>(height - 1 - row);
        if (storedRow >= rowsInFile) {
            break;
        }
        reader.seek(static_cast<size_t>(pixelOffset + storedRow * rowStride));
        const std::span<const uint8_t> stored = reader.bytes(static_cast<size_t>(rowBytes));
        uint32_t* const pixels = image->pixels.data() + static_cast<size_t>(row) * image->width;
        for (int32_t column = 0; column < columns; ++column) {
            const uint8_t* const bgr = stored.data() + column * bytesPerPixel;
            pixels[column] = storedPixel(bgr[0] | bgr[1] << 8 | bgr[2] << 16);
        }
    }
    indexSpans(*image);
    return rowsInFile >= static_cast<uint64_t>(height);
}

bool loadBitmap(const char* path, Image* image) {
    if (path == nullptr || image == nullptr) {
        return false;
    }
    try {
        return decodeBitmap(readFileStart(path, maxBitmapFileBytes), image);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tarblaze
