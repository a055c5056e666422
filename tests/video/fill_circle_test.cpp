/*
 * Checks which pixels fillCircle sets by collecting the positions that hold a colour and comparing
 * them, or their number, with the expected disc. Each case sets up the FrameBuffer again, which
 * resets it to the background, so no earlier circle is counted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

using Pixels = std::set<std::pair<int32_t, int32_t>>;

// The top byte is not zero, so a fill that dropped it would leave no pixel matching this colour.
constexpr uint32_t shotColour = 0x12345678;

// The pixels holding colour, as (x, y).
Pixels pixelsOf(uint32_t colour) {
    Pixels found;
    const std::vector<uint32_t> pixels = test::frame();
    for (int32_t y = 0; y < frameBufferHeight(); ++y) {
        for (int32_t x = 0; x < frameBufferWidth(); ++x) {
            if (pixels[y * frameBufferWidth() + x] == colour) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

TEST(FillCircleTest, RadiusTwoSetsTheThirteenPixelsOfAShot) {
    setupFrameBuffer(24, 24);
    fillCircle(10, 10, 2.0f, shotColour);
    const Pixels shot = {{10, 8},  {9, 9},   {10, 9}, {11, 9},  {8, 10},  {9, 10}, {10, 10},
                         {11, 10}, {12, 10}, {9, 11}, {10, 11}, {11, 11}, {10, 12}};
    EXPECT_EQ(pixelsOf(shotColour), shot);
    // The rows hold 1, 3, 5, 3 and 1 pixels, 13 in all; the other 563 must be untouched.
    EXPECT_EQ(pixelsOf(backgroundColour).size(), 24u * 24u - 13u);
}

TEST(FillCircleTest, RowsAndColumnsOutsideTheFrameBufferAreCut) {
    struct Case {
        float x, y;
        Pixels expected;
    };
    // At 24.4 the centre rounds to column 24, one past the last, yet the left part of the disc
    // still shows. At -3 the disc ends at column -1 and nothing does.
    const std::vector<Case> cases = {
        {10, 0, {{8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {9, 1}, {10, 1}, {11, 1}, {10, 2}}},
        {0.4f, 23, {{0, 21}, {0, 22}, {1, 22}, {0, 23}, {1, 23}, {2, 23}}},
        {24.4f, 12, {{23, 11}, {22, 12}, {23, 12}, {23, 13}}},
        {-3, 5, {}},
    };
    for (const Case& c : cases) {
        setupFrameBuffer(24, 24);
        fillCircle(c.x, c.y, 2.0f, shotColour);
        EXPECT_EQ(pixelsOf(shotColour), c.expected) << c.x << ", " << c.y;
    }
}

TEST(FillCircleTest, OtherRadiiFillTheDiscOfPixelsWithinTheRadius) {
    for (const float radius : {0.5f, 1.0f, 3.5f, 6.0f}) {
        setupFrameBuffer(20, 20);
        fillCircle(9.5f, 9, radius, shotColour);
        Pixels disc;
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                // Distances are measured from the rounded centre: 9.5 becomes column 10. A radius
                // of 0.5 leaves just the centre pixel, and 1 adds its four direct neighbours.
                if (static_cast<float>((x - 10) * (x - 10) + (y - 9) * (y - 9)) <=
                    radius * radius) {
                    disc.insert({x, y});
                }
            }
        }
        EXPECT_EQ(pixelsOf(shotColour), disc) << radius;
    }
}

TEST(FillCircleTest, ColourKeepsAllItsBitsOverDrawnPixels) {
    setupFrameBuffer(8, 8);
    const OwnedImage white = test::imageOf(8, 8, std::vector<uint32_t>(64, 0xFFFFFF));
    drawImage(white.get(), 0, 0);
    fillCircle(4, 4, 2.0f, backgroundColour);
    EXPECT_EQ(pixelsOf(backgroundColour).size(), 13u);
    // drawImage stores white with a zero top byte, while the disc keeps its 0xFF.
    EXPECT_EQ(pixelsOf(0x00FFFFFF).size(), 64u - 13u);
}

TEST(FillCircleTest, DegenerateAndHugeCirclesStayInsideTheFrameBuffer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, radius;
        size_t pixels;
    };
    // A radius of 0 sets nothing, although the centre lies at distance 0. Squaring 1e30 overflows
    // a float to infinity, and the disc must then still cover all 100 pixels.
    const Case cases[] = {{5, 5, 0, 0},       {5, 5, -2, 0},    {5, 5, nan, 0},
                          {nan, 5, 2, 0},     {3e9f, 5, 2, 0},  {5, -inf, 2, 0},
                          {5, 5, 1e30f, 100}, {5, 5, inf, 100}, {-1e6f, 5, 1e7f, 100}};
    for (const Case& c : cases) {
        setupFrameBuffer(10, 10);
        fillCircle(c.x, c.y, c.radius, shotColour);
        EXPECT_EQ(pixelsOf(shotColour).size(), c.pixels)
            << c.x << ", " << c.y << " radius " << c.radius;
    }
}

}  // namespace
}  // namespace tarblaze
