// The PNG writer checked against an independent reader: zlib inflates what our deflate
// wrote, the rows are unfiltered as PNG's rules say, and the pixels must come back.

#include "tools/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

using Bytes = std::vector<uint8_t>;

// Does not check the range: the caller makes sure that at + 3 is inside.
uint32_t big32(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The other fields count only while fault is empty.
struct Decoded {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB; opaque without alpha
    std::string fault;
};

// Kept apart from the writer's own prediction, so that a mistake there shows up here instead of
// cancelling out.
int predict(uint8_t type, int left, int up, int upLeft) {
    switch (type) {
        case 1:
            return left;
        case 2:
            return up;
        case 3:
            return (left + up) / 2;
        case 4: {
            const int p = left + up - upLeft;
            const int a = std::abs(p - left), b = std::abs(p - up), c = std::abs(p - upLeft);
            return a <= b && a <= c ? left : b <= c ? up : upLeft;
        }
        default:
            return 0;
    }
}

// Works from the outside in: signature, chunks with their CRCs, inflated rows, filters, pixels.
// The first thing wrong ends it, with fault set and pixels still empty.
Decoded decode(const Bytes& file) {
    Decoded d;
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) {
        d.fault = "no PNG signature";
        return d;
    }
    Bytes compressed;
    std::vector<std::string> chunks;
    // A chunk takes 12 bytes besides its body, four each for length, type and CRC, so with 12 left
    // the length can be read.
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length = big32(file, at);
        if (at + 12 + length > file.size()) {
            d.fault = "a chunk runs past the end";
            return d;
        }
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        // The leading :: takes zlib's crc32. It covers the type and the body, hence at + 4 and
        // length + 4.
        const uLong crc = ::crc32(0, file.data() + at + 4, static_cast<uInt>(length + 4));
        if (crc != big32(file, at + 8 + length)) {
            d.fault = type + "'s CRC is wrong";
            return d;
        }
        if (type == "IHDR") {
            d.width = static_cast<int>(big32(file, at + 8));
            d.height = static_cast<int>(big32(file, at + 12));
            // The colour type, where 6 means RGBA: it follows 8 bytes of length and type, 8 of
            // width and height, and 1 of bit depth.
            d.alpha = file[at + 17] == 6;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), file.begin() + at + 8,
                              file.begin() + at + 8 + length);
        }
        chunks.push_back(type);
        at += 12 + length;
    }
    if (chunks != std::vector<std::string>{"IHDR", "IDAT", "IEND"}) {
        d.fault = "chunks other than IHDR, IDAT, IEND";
        return d;
    }
    const size_t pixelBytes = d.alpha ? 4 : 3;
    const size_t rowBytes = static_cast<size_t>(d.width) * pixelBytes;
    // One byte to spare: a stream one byte too long fills it and fails the size check below, and a
    // longer one makes uncompress fail.
    Bytes rows((rowBytes + 1) * static_cast<size_t>(d.height) + 1);
    uLongf inflated = rows.size();
    if (uncompress(rows.data(), &inflated, compressed.data(), compressed.size()) != Z_OK ||
        inflated != rows.size() - 1) {
        d.fault = "the zlib stream does not inflate to the rows";
        return d;
    }
    Bytes samples(rowBytes * static_cast<size_t>(d.height));
    for (size_t y = 0; y < static_cast<size_t>(d.height); ++y) {
        const uint8_t type = rows[y * (rowBytes + 1)];
        if (type > 4) {
            d.fault = "filter type " + std::to_string(type);
            return d;
        }
        for (size_t i = 0; i < rowBytes; ++i) {
            const size_t at = y * rowBytes + i;
            // The neighbours are bytes already restored, which is why rows and bytes go in order.
            // Outside the picture they count as 0.
            const int left = i >= pixelBytes ? samples[at - pixelBytes] : 0;
            const int up = y > 0 ? samples[at - rowBytes] : 0;
            const int upLeft = y > 0 && i >= pixelBytes ? samples[at - rowBytes - pixelBytes] : 0;
            // The cast undoes the writer's wrap: 251 + 10 = 261 becomes 5.
            samples[at] = static_cast<uint8_t>(rows[y * (rowBytes + 1) + 1 + i] +
                                               predict(type, left, up, upLeft));
        }
    }
    for (size_t i = 0; i < samples.size(); i += pixelBytes) {
        const uint32_t a = d.alpha ? samples[i + 3] : 0xFF;
        d.pixels.push_back(a << 24 | uint32_t{samples[i]} << 16 | uint32_t{samples[i + 1]} << 8 |
                           samples[i + 2]);
    }
    return d;
}

// Noise that repeats where asked: a hash of the place.
uint32_t noise(uint32_t x, uint32_t y) {
    // Unsigned, so overflow wraps in a defined way. Each step can be undone, so for a fixed y no
    // two x give the same value.
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ h >> 12;
}

// A walk of small random steps: the sum of the first n.
int walk(int n, uint32_t salt) {
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        // Steps run from -2 to 2, so neighbouring places differ by at most 2; the salt gives x and
        // y different walks.
        sum += static_cast<int>(noise(static_cast<uint32_t>(i), salt) % 5) - 2;
    }
    return sum;
}

// pixel is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Picture {
    const char* name;
    int width, height;
    uint32_t (*pixel)(int x, int y);
};

// Each asks something else of the filters and the matcher: no repeats at all, runs
// longer than a match, a smooth field (where the Paeth filter wins), repeats at the
// window's farthest and one byte beyond it (RGB rows of 256 and 331 bytes), one pixel
// and one column.
const Picture pictures[] = {
    {"noise", 97, 61, [](int x, int y) { return noise(x, y); }},
    {"flat", 300, 200, [](int, int) { return 0xFF3366CCu; }},
    {"gradients", 256, 256,
     [](int x, int y) {
         // x and y stay below 256, so each fills one byte of its own; the top byte 0x80 tries an
         // opacity other than full.
         return static_cast<uint32_t>(0x80000000u | x << 16 | y << 8 | ((x + y) & 0xFF));
     }},
    {"smooth field", 120, 90,
     [](int x, int y) {
         const uint32_t v = static_cast<uint8_t>(128 + walk(x, 1) + walk(y, 2));
         return 0xFF000000u | v << 16 | (255 - v) << 8 | (v ^ 0x55u);
     }},
    {"noise repeating 32,768 bytes on", 85, 300, [](int x, int y) { return noise(x, y % 128); }},
    {"noise repeating 32,769 bytes on", 110, 250, [](int x, int y) { return noise(x, y % 99); }},
    {"one pixel", 1, 1, [](int, int) { return 0x12345678u; }},
    {"one column", 1, 700, [](int, int y) { return static_cast<uint32_t>(y / 3 * 0x010203); }},
};

TEST(PngFile, WritesWhatAnIndependentReaderReadsBackAsThePixels) {
    test::TempFolder folder;
    for (const Picture& picture : pictures) {
        // With the filter type in front, the repeats in RGB lie 256 * 128 = 32768 and 331 * 99 =
        // 32769 bytes back. In RGBA the rows are longer, so both lie beyond the window.
        for (const PngAlpha alpha : {PngAlpha::dropped, PngAlpha::kept}) {
            SCOPED_TRACE(std::string(picture.name) +
                         (alpha == PngAlpha::kept ? ", RGBA" : ", RGB"));
            std::vector<uint32_t> pixels;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    pixels.push_back(picture.pixel(x, y));
                }
            }
            const auto path = folder.path() / "picture.png";
            ASSERT_TRUE(writePng(path.string(), pixels, picture.width, picture.height, alpha));
            const Decoded d = decode(test::readWholeFile(path));
            // Stops here on a fault, as comparing the other fields would say nothing more.
            ASSERT_EQ(d.fault, "");
            EXPECT_EQ(d.width, picture.width);
            EXPECT_EQ(d.height, picture.height);
            EXPECT_EQ(d.alpha, alpha == PngAlpha::kept);
            // The top byte is not stored in this case and decode fills in 0xFF, so the expected
            // pixels are made opaque too.
            if (alpha == PngAlpha::dropped) {
                for (uint32_t& p : pixels) {
                    p |= 0xFF000000u;
                }
            }
            EXPECT_EQ(d.pixels, pixels);
        }
    }
}

// Both pictures have 262144 bytes of pixels. The flat one has to fit in fewer than 2621 bytes, the
// noise in fewer than 295912.
TEST(PngFile, CompressesFlatPicturesAndNeverGrowsNoiseMuch) {
    test::TempFolder folder;
    const auto path = folder.path() / "picture.png";
    const std::vector<uint32_t> flat(256 * 256, 0xFF204080u);
    ASSERT_TRUE(writePng(path.string(), flat, 256, 256, PngAlpha::kept));
    // The longest match, 258 bytes, costs 13 bits: a flat picture keeps well under 1 %.
    EXPECT_LT(test::readWholeFile(path).size(), 256u * 256 * 4 / 100);

    std::vector<uint32_t> random;
    // All these pixels differ, which leaves the matcher little to find. The 1000 bytes of
    // allowance below take in the 256 filter types and the chunks' framing.
    for (uint32_t i = 0; i < 256 * 256; ++i) {
        random.push_back(noise(i, 0));
    }
    ASSERT_TRUE(writePng(path.string(), random, 256, 256, PngAlpha::kept));
    // Fixed codes spend 9 bits on half the byte values: at most an eighth more.
    EXPECT_LT(test::readWholeFile(path).size(), 256u * 256 * 4 * 9 / 8 + 1000);
}

TEST(PngFile, RefusesPixelsItCannotHoldAndFoldersItCannotWrite) {
    test::TempFolder folder;
    const std::vector<uint32_t> four(4, 0);
    const std::string path = (folder.path() / "p.png").string();
    // No pixels are wanted here, so it is the check for a width below 1 that refuses.
    EXPECT_FALSE(writePng(path, four, 0, 4));
    EXPECT_FALSE(writePng(path, four, 3, 2));  // six pixels wanted, four given
    // The size fits this time, so it is fopen that fails, for want of the folder.
    EXPECT_FALSE(writePng((folder.path() / "missing" / "p.png").string(), four, 2, 2));
    // The same pixels pass with a fitting size and an existing folder, so the refusals above come
    // from those two alone.
    EXPECT_TRUE(writePng(path, four, 2, 2));
}

}  // namespace
}  // namespace tarblaze
