#include "video_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tarblaze::test {

namespace {

void put16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
    put16(bytes, static_cast<uint16_t>(value));
    put16(bytes, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::vector<uint8_t> bitmapBytes(int32_t width, int32_t height, uint16_t bitsPerPixel,
                                 const std::vector<uint32_t>& pixels, uint32_t infoHeaderSize) {
    const size_t bytesPerPixel = bitsPerPixel / 8;
    const size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t pixelOffset = 14 + infoHeaderSize;
    const auto imageBytes = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> bytes{'B', 'M'};
    put32(bytes, pixelOffset + imageBytes);
    put32(bytes, 0);
    put32(bytes, pixelOffset);
    put32(bytes, infoHeaderSize);
    put32(bytes, static_cast<uint32_t>(width));
    put32(bytes, static_cast<uint32_t>(height));
    put16(bytes, 1);
    put16(bytes, bitsPerPixel);
    put32(bytes, 0);
    put32(bytes, imageBytes);
    bytes.resize(pixelOffset, 0);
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

void patch16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes.at(offset) = static_cast<uint8_t>(value);
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

void patch32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    patch16(bytes, offset, static_cast<uint16_t>(value));
    patch16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

OwnedImage imageOf(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    OwnedImage image(createImage(width, height));
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(decodeBitmap(bitmapBytes(width, height, 24, pixels), image.get()));
    return image;
}

std::vector<uint32_t> frame() {
    const uint32_t* pixels = frameBufferPixels();
    return {pixels, pixels + static_cast<size_t>(frameBufferWidth()) * frameBufferHeight()};
}

void fillFrame(const std::vector<uint32_t>& pixels) {
    std::copy(pixels.begin(), pixels.end(), frameBufferPixels());
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

}  // namespace tarblaze::test
