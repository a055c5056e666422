/*
 * Builds BMP files in memory, has decodeBitmap write them into an image, and judges the result by
 * what drawImage then puts on a fresh frame. Pixels that were not written stay transparent and
 * show the background, so one comparison reveals both wrong colours and stray writes. The cases
 * cover accepted depths and header sizes, differing picture and image sizes, files cut short,
 * false header fields and repeated loads. A frame buffer is set up before each image is created,
 * and drawn() sets it up again so that nothing from an earlier drawing remains.
 */
#include <gtest/gtest.h>

#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

using test::bitmapBytes;
using test::frame;

// In expected pictures this marks a pixel the image leaves transparent.
constexpr uint32_t B = backgroundColour;

// 3 by 2: odd width, so every stored row at 24 bits carries padding.
const std::vector<uint32_t> smallPicture = {0x010203, 0x040506, 0x070809,
                                            0x0A0B0C, 0x0D0E0F, 0x101112};

// What a fresh 3 by 2 FrameBuffer shows after drawing image at (0, 0).
std::vector<uint32_t> drawn(const Image* image, int32_t width = 3, int32_t height = 2) {
    // Setting up the buffer again clears the earlier frame but leaves the image usable, so one
    // image can be drawn after each of several loads.
    setupFrameBuffer(width, height);
    drawImage(image, 0, 0);
    return frame();
}

TEST(BitmapDecoderTest, StoredRowsRunFromTheBottomUpAtEitherDepthAndHeaderSize) {
    // At 24 bits a row has 9 bytes of pixels and 3 of padding; at 32 bits it has 12 and none. The
    // info header size moves the first pixel to 54, 122 or 138, so a fixed offset would fail.
    for (const uint16_t bits : {uint16_t{24}, uint16_t{32}}) {
        for (const uint32_t infoHeader : {40u, 108u, 124u}) {
            setupFrameBuffer(3, 2);
            const OwnedImage image(createImage(3, 2));
            EXPECT_TRUE(
                decodeBitmap(bitmapBytes(3, 2, bits, smallPicture, infoHeader), image.get()))
                << bits << " bits, header " << infoHeader;
            EXPECT_EQ(drawn(image.get()), smallPicture) << bits << " bits, header " << infoHeader;
        }
    }
}

TEST(BitmapDecoderTest, OnlyTheCornerBothSizesShareIsWritten) {
    struct Case {
        int32_t imageWidth, imageHeight;
        std::vector<uint32_t> expected;
    };
    // In the 4 by 3 case the fourth column and the third row have no source pixel, which puts B at
    // indexes 3, 7 and 8 to 11.
    const std::vector<Case> cases = {
        // A smaller image takes the picture's top-left part.
        {2, 1, {0x010203, 0x040506}},
        // A bigger one keeps its own transparent pixels beyond the picture.
        {4, 3, {0x010203, 0x040506, 0x070809, B, 0x0A0B0C, 0x0D0E0F, 0x101112, B, B, B, B, B}},
    };
    for (const Case& c : cases) {
        setupFrameBuffer(c.imageWidth, c.imageHeight);
        const OwnedImage image(createImage(c.imageWidth, c.imageHeight));
        EXPECT_TRUE(decodeBitmap(bitmapBytes(3, 2, 24, smallPicture), image.get()));
        EXPECT_EQ(drawn(image.get(), c.imageWidth, c.imageHeight), c.expected)
            << c.imageWidth << "x" << c.imageHeight;
    }
}

TEST(BitmapDecoderTest, AShortFileKeepsTheRowsItHolds) {
    // 3 by 4 at 24 bits: stored rows of 12 bytes, the bottom picture row first.
    std::vector<uint32_t> picture(12);
    for (uint32_t i = 0; i < picture.size(); ++i) {
        // Each pixel gets its own colour, so a row that lands in the wrong place cannot go
        // unnoticed.
        picture[i] = 0x100000 + i;
    }
    const std::vector<uint8_t> whole = bitmapBytes(3, 4, 24, picture);
    struct Case {
        size_t bytes;
        int32_t rowsKept;
    };
    // Cut inside the third stored row, in its padding, right after the first row, at
    // the first pixel and inside the headers.
    const Case cases[] = {
        {54 + 2 * 12 + 5, 2}, {54 + 3 * 12 - 1, 3}, {54 + 12, 1}, {54, 0}, {53, 0}};
    // The whole file is 54 + 4 * 12 = 102 bytes. At 83 bytes two rows are complete and the third
    // has only 5 bytes, so two are kept. At 89 the third row has all 9 pixel bytes and lacks only
    // padding, so it counts.
    for (const Case& c : cases) {
        setupFrameBuffer(3, 4);
        const OwnedImage image(createImage(3, 4));
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + c.bytes);
        // False does not mean the image is untouched: the complete rows are still written.
        EXPECT_FALSE(decodeBitmap(cut, image.get())) << c.bytes;
        std::vector<uint32_t> expected(12, B);
        // The file starts with the bottom row, so the rows kept are the lowest ones: with two
        // kept, rows 2 and 3.
        for (int32_t row = 4 - c.rowsKept; row < 4; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                expected[row * 3 + column] = picture[row * 3 + column];
            }
        }
        EXPECT_EQ(drawn(image.get(), 3, 4), expected) << c.bytes << " bytes";
    }
}

TEST(BitmapDecoderTest, LyingOrForeignHeadersAreRefusedAndWriteNothing) {
    struct Case {
        const char* lie;
        size_t offset;
        uint32_t value;
        int fieldBytes;
    };
    // Each case spoils one field of an otherwise valid file, so the refusal can only come from
    // that field. The offset near 4 GiB catches 32-bit sums: adding the 24 bytes of pixels to
    // 0xFFFFFFF0 would wrap round to 8 and seem to fit.
    const Case cases[] = {
        {"not BM", 0, 'B' | 'X' << 8, 2},
        {"pixel offset beyond the file", 10, 1000, 4},
        {"pixel offset near 4 GiB", 10, 0xFFFFFFF0, 4},
        {"core header", 14, 12, 4},
        {"unknown header size", 14, 64, 4},
        {"huge width", 18, 0x7FFFFFFF, 4},
        {"wider than the file", 18, 1000, 4},
        {"negative width", 18, static_cast<uint32_t>(-3), 4},
        {"zero width", 18, 0, 4},
        {"huge height", 22, 0x7FFFFFFF, 4},
        {"top-down rows", 22, static_cast<uint32_t>(-2), 4},
        {"zero height", 22, 0, 4},
        {"two planes", 26, 2, 2},
        {"8 bits", 28, 8, 2},
        {"16 bits", 28, 16, 2},
        {"run-length compressed", 30, 1, 4},
        {"bit fields", 30, 3, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = bitmapBytes(3, 2, 24, smallPicture);
        // The width matters because fields are adjacent: four bytes written for the planes at 26
        // would also overwrite the bit depth at 28.
        if (c.fieldBytes == 2) {
            test::putLe16(bytes, c.offset, static_cast<uint16_t>(c.value));
        } else {
            test::putLe32(bytes, c.offset, c.value);
        }
        setupFrameBuffer(3, 2);
        const OwnedImage image(createImage(3, 2));
        EXPECT_FALSE(decodeBitmap(bytes, image.get())) << c.lie;
        EXPECT_EQ(drawn(image.get()), std::vector<uint32_t>(6, B)) << c.lie;
    }
}

TEST(BitmapDecoderTest, TooShortForTheHeadersOrNoImageIsRefused) {
    const std::vector<uint8_t> whole = bitmapBytes(3, 2, 24, smallPicture);
    setupFrameBuffer(3, 2);
    const OwnedImage image(createImage(3, 2));
    // All four lengths end before the 54 bytes of headers are complete, the last two inside the
    // info header.
    for (const size_t bytes : {size_t{0}, size_t{2}, size_t{20}, size_t{33}}) {
        EXPECT_FALSE(decodeBitmap({whole.data(), bytes}, image.get())) << bytes;
    }
    EXPECT_FALSE(decodeBitmap(whole, nullptr));
    EXPECT_FALSE(loadBitmap(nullptr, image.get()));
    // One image went through all the refused calls, so a write by an earlier one would still show
    // here.
    EXPECT_EQ(drawn(image.get()), std::vector<uint32_t>(6, B));
}

TEST(BitmapDecoderTest, ASecondLoadReplacesPixelsAndTransparency) {
    setupFrameBuffer(3, 2);
    const OwnedImage image(createImage(3, 2));
    ASSERT_TRUE(decodeBitmap(bitmapBytes(3, 2, 24, smallPicture), image.get()));
    std::vector<uint32_t> holes = smallPicture;
    // 0xFF00FF is the colour that decodes as transparent. The first load made these pixels opaque,
    // so the second must clear that as well as replace colours; otherwise the old picture would
    // show through.
    holes[1] = 0xFF00FF;
    holes[3] = 0xFF00FF;
    holes[5] = 0x777777;
    ASSERT_TRUE(decodeBitmap(bitmapBytes(3, 2, 24, holes), image.get()));
    EXPECT_EQ(drawn(image.get()),
              (std::vector<uint32_t>{0x010203, B, 0x070809, B, 0x0D0E0F, 0x777777}));
}

TEST(BitmapDecoderTest, LoadBitmapReadsTheFileAndFailsOnAMissingOne) {
    const test::TempFolder folder;
    const std::string path = (folder.path() / "small.bmp").string();
    ASSERT_TRUE(test::writeWholeFile(path, bitmapBytes(3, 2, 32, smallPicture)));
    setupFrameBuffer(3, 2);
    const OwnedImage image(createImage(3, 2));
    // The missing file is tried first, while the image is still blank, so the check below can tell
    // that the failed load wrote nothing.
    EXPECT_FALSE(loadBitmap((folder.path() / "missing.bmp").string().c_str(), image.get()));
    EXPECT_EQ(drawn(image.get()), std::vector<uint32_t>(6, B));
    EXPECT_TRUE(loadBitmap(path.c_str(), image.get()));
    EXPECT_EQ(drawn(image.get()), smallPicture);
}

}  // namespace
}  // namespace tarblaze
