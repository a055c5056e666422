#include "video/window_scale.h"

#include <gtest/gtest.h>

namespace tarblaze {
namespace {

TEST(WindowScale, TheLargestScaleThatFitsTheAreaInBothDirections) {
    struct Case {
        int32_t width, height;
        int32_t expected;
    };
    // 362 by 490: 2x is 724 by 980, 3x 1086 by 1470, 4x 1448 by 1960.
    for (const Case& c : {
             Case{1920, 1080 - 40, 2},  // 1080p less a panel: 3x is 1470 rows
             Case{1920, 979, 1},        // a row short of 2x
             Case{723, 2000, 1},        // a column short of 2x
             Case{1086, 1470, 3},       // exactly 3x
             Case{3840, 2160 - 40, 4},  // 4x fits
             Case{7680, 4320, 4},       // no scale beyond the keys' 4x
             Case{1024, 768, 1},
             Case{200, 200, 1},  // not even 1x: 1x all the same
             Case{0, 0, 1},
             Case{-5, -5, 1},
         }) {
        EXPECT_EQ(largestScaleThatFits(c.width, c.height, 362, 490), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(WindowScale, AWindowIsMovedWhollyOntoTheArea) {
    const ScreenRect area{0, 40, 1920, 1040};  // a panel across the top
    struct Case {
        ScreenRect window, expected;
    };
    for (const Case& c : {
             Case{{100, 100, 724, 980}, {100, 100, 724, 980}},    // on it already
             Case{{100, -420, 724, 980}, {100, 40, 724, 980}},    // above the area
             Case{{100, 500, 724, 980}, {100, 100, 724, 980}},    // below it
             Case{{1500, 100, 724, 980}, {1196, 100, 724, 980}},  // off its right
             Case{{-300, 100, 724, 980}, {0, 100, 724, 980}},     // off its left
             Case{{50, -175, 1086, 1470}, {50, 40, 1086, 1470}},  // taller: top kept
             Case{{900, 100, 2000, 980}, {0, 100, 2000, 980}},    // wider: left kept
         }) {
        EXPECT_EQ(keptWithin(c.window, area), c.expected) << c.window.x << "," << c.window.y;
    }
    // An area off the origin, as a second display's is.
    EXPECT_EQ(keptWithin({0, 0, 724, 980}, {1920, 0, 2560, 1440}), (ScreenRect{1920, 0, 724, 980}));
}

TEST(WindowScale, LetterboxesAtTheLargestWholeMultipleCentred) {
    struct Case {
        int32_t width, height;
        ScreenRect expected;
    };
    for (const Case& c : {
             Case{362, 490, {0, 0, 362, 490}},       // the window at 1x
             Case{724, 980, {0, 0, 724, 980}},       // 2x
             Case{1920, 1080, {598, 50, 724, 980}},  // fullscreen: 2x with bars
             Case{800, 980, {38, 0, 724, 980}},      // widened: bars left and right
             Case{724, 1200, {0, 110, 724, 980}},    // heightened: bars above and below
             Case{1448, 1960, {0, 0, 1448, 1960}},   // a high-DPI drawable at 2x of 2x
             // Smaller than the picture: 1x, centred, the same lost on each side.
             Case{200, 200, {-81, -145, 362, 490}},
             Case{181, 490, {-91, 0, 362, 490}},
             Case{362, 100, {0, -195, 362, 490}},
         }) {
        EXPECT_EQ(letterbox(c.width, c.height, 362, 490), c.expected) << c.width << "x" << c.height;
    }
    EXPECT_EQ(letterbox(0, 0, 362, 490), (ScreenRect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tarblaze
