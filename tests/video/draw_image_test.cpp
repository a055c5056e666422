/*
 * Checks drawImage against frames written out by hand, covering how positions round, how edges
 * clip and which colour is skipped, then checks which sizes createImage accepts. The FrameBuffer
 * is shared by the whole process, so a test sets it up before creating an image and starts every
 * compared frame from known contents. Pictures are decoded from bitmap bytes built in memory, so a
 * wrong pixel can come from decodeBitmap as well as from drawImage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>

#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

using test::frame;
using test::imageOf;

constexpr uint32_t B = backgroundColour;

// A 3 by 3 picture whose pixels name their position: 1 2 3 / 4 5 6 / 7 8 9.
std::vector<uint32_t> numberedPicture() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9};
}

TEST(DrawImageTest, PositionsRoundHalfAwayFromZero) {
    struct Case {
        float position;
        int32_t pixel;
    };
    // The ties tell rounding rules apart: half to even would put 2.5 at 2, and adding a half then
    // flooring would put -0.5 at 0.
    const Case cases[] = {{0.5f, 1},  {-0.5f, -1}, {2.5f, 3}, {0.4f, 0},  {-2.5f, -3},
                          {1.49f, 1}, {-0.49f, 0}, {3.0f, 3}, {-1.0f, -1}};
    // 5 by 5, each pixel numbered from 1 along the rows.
    std::vector<uint32_t> numbered(25);
    std::iota(numbered.begin(), numbered.end(), 1u);
    setupFrameBuffer(8, 8);
    const OwnedImage picture = imageOf(5, 5, numbered);
    const auto at = [](int32_t x, int32_t y) { return frame()[y * 8 + x]; };
    for (const Case& c : cases) {
        clearFrameBuffer();
        drawImage(picture.get(), c.position, c.position);
        // The first pixel shown on the diagonal, and the picture's last one.
        const int32_t first = std::max(c.pixel, 0);
        // A step down the diagonal passes one row of 5 and one column, so the numbers grow by 6.
        // At -2.5 the picture starts at -3, three steps are cut off, and (0, 0) shows 3 * 6 + 1 =
        // 19.
        EXPECT_EQ(at(first, first), uint32_t((first - c.pixel) * 6 + 1)) << c.position;
        // The largest start, 3, puts this pixel at 7, the last one of the 8 by 8 frame; the
        // smallest, -3, puts it at 1.
        EXPECT_EQ(at(c.pixel + 4, c.pixel + 4), 25u) << c.position;
        if (first > 0) {
            EXPECT_EQ(at(first - 1, first - 1), B) << c.position;
        }
    }
}

TEST(DrawImageTest, AnImageOverAnEdgeShowsOnlyItsPartInside) {
    struct Case {
        float x, y;
        std::vector<uint32_t> expected;
    };
    // Each expected frame is four rows of four. At (-1, -1) the picture loses its first row and
    // column, so 5 6 / 8 9 move to the top-left corner.
    const std::vector<Case> cases = {
        {-1, -1, {5, 6, B, B, 8, 9, B, B, B, B, B, B, B, B, B, B}},
        {2, 2, {B, B, B, B, B, B, B, B, B, B, 1, 2, B, B, 4, 5}},
        {-2, 1, {B, B, B, B, 3, B, B, B, 6, B, B, B, 9, B, B, B}},
        {1, -2, {B, 7, 8, 9, B, B, B, B, B, B, B, B, B, B, B, B}},
        {3, 0, {B, B, B, 1, B, B, B, 4, B, B, B, 7, B, B, B, B}},
        {0, 3, {B, B, B, B, B, B, B, B, B, B, B, B, 1, 2, 3, B}},
    };
    setupFrameBuffer(4, 4);
    const OwnedImage picture = imageOf(3, 3, numberedPicture());
    for (const Case& c : cases) {
        clearFrameBuffer();
        drawImage(picture.get(), c.x, c.y);
        EXPECT_EQ(frame(), c.expected) << c.x << ", " << c.y;
    }
}

TEST(DrawImageTest, AnImageEntirelyOutsideChangesNothing) {
    const float far = 3e9f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // -2.5 rounds to -3, which puts the last of the three columns at -1, just outside. 3e9 is
    // beyond the range of int32_t, and NaN compares false with everything, so neither can be
    // converted to a pixel first and clipped afterwards.
    const float outside[][2] = {{-3, 0},  {4, 0},     {0, -3},    {0, 4},    {-3, -3},
                                {4, 4},   {-2.5f, 0}, {far, 0},   {-far, 0}, {0, far},
                                {nan, 0}, {0, nan},   {inf, -inf}};
    setupFrameBuffer(4, 4);
    const OwnedImage picture = imageOf(3, 3, numberedPicture());
    std::vector<uint32_t> before(16);
    for (size_t i = 0; i < before.size(); ++i) {
        // Drawn pixels have a top byte of zero, so with 0xA0 there even a single stray write
        // changes the frame.
        before[i] = 0xA0000000 + static_cast<uint32_t>(i);
    }
    for (const auto& position : outside) {
        test::fillFrame(before);
        drawImage(picture.get(), position[0], position[1]);
        EXPECT_EQ(frame(), before) << position[0] << ", " << position[1];
    }
}

TEST(DrawImageTest, MagentaIsSkippedAndEveryOtherColourDrawnWithTopByteZero) {
    // Magenta, then magenta off by one in each colour byte, then plain colours.
    const std::vector<uint32_t> colours = {0xFF00FF, 0xFE00FF, 0xFF01FF, 0xFF00FE,
                                           0x000000, 0xFFFFFF, 0x123456};
    // Black from a picture is stored as 0x000000 and stays distinct from the background,
    // 0xFF000000, so the fifth pixel proves that black is drawn rather than skipped.
    const std::vector<uint32_t> drawn = {B,        0xFE00FF, 0xFF01FF, 0xFF00FE,
                                         0x000000, 0xFFFFFF, 0x123456};
    // At 32 bits the fourth byte must change nothing, whatever it holds.
    for (const uint32_t fourthByte : {0x00u, 0xABu, 0xFFu}) {
        std::vector<uint32_t> pixels;
        for (const uint32_t colour : colours) {
            pixels.push_back(colour | fourthByte << 24);
        }
        for (const uint16_t bits : {uint16_t{24}, uint16_t{32}}) {
            setupFrameBuffer(7, 1);
            // imageOf always builds 24-bit files, so the image is decoded here at either depth.
            const OwnedImage picture(createImage(7, 1));
            ASSERT_TRUE(decodeBitmap(test::bitmapBytes(7, 1, bits, pixels), picture.get()));
            drawImage(picture.get(), 0, 0);
            EXPECT_EQ(frame(), drawn) << bits << " bits, fourth byte " << fourthByte;
        }
    }
}

TEST(DrawImageTest, ANewImageAndNoImageDrawNothing) {
    setupFrameBuffer(5, 5);
    const OwnedImage fresh(createImage(5, 5));
    ASSERT_NE(fresh, nullptr);
    drawImage(fresh.get(), 0, 0);
    drawImage(nullptr, 0, 0);
    EXPECT_EQ(frame(), std::vector<uint32_t>(25, B));
}

TEST(DrawImageTest, CreateImageRefusesSizesOutsideOneToTheLimit) {
    // createImage returns null while there is no FrameBuffer; without this line every refusal
    // below would pass for the wrong reason.
    setupFrameBuffer(4, 4);
    const int32_t refused[][2] = {{0, 1},
                                  {1, 0},
                                  {-5, 3},
                                  {3, -5},
                                  {maxPictureSide + 1, 1},
                                  {1, maxPictureSide + 1},
                                  {INT32_MAX, INT32_MAX},
                                  {INT32_MIN, 1}};
    for (const auto& size : refused) {
        EXPECT_EQ(OwnedImage(createImage(size[0], size[1])), nullptr) << size[0] << "x" << size[1];
    }
    EXPECT_NE(OwnedImage(createImage(1, 1)), nullptr);
    EXPECT_NE(OwnedImage(createImage(maxPictureSide, 1)), nullptr);
    EXPECT_NE(OwnedImage(createImage(1, maxPictureSide)), nullptr);
    releaseImage(nullptr);
}

}  // namespace
}  // namespace tarblaze
