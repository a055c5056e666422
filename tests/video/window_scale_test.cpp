#include "video/window_scale.h"

#include <gtest/gtest.h>

namespace tarblaze {
namespace {

TEST(WindowScale, DefaultIsTheLargestThatFits85PercentOfTheDisplay) {
    struct Case {
        int32_t displayHeight;
        int32_t expected;
    };
    // 490 rows: 2x is 980, which needs a display of 1153 rows; 3x needs 1730.
    for (const Case& c :
         {Case{768, 1}, Case{1080, 1}, Case{1152, 1}, Case{1153, 2}, Case{1440, 2}, Case{1729, 2},
          Case{1730, 3}, Case{2160, 3}, Case{4320, 7}, Case{0, 1}, Case{-5, 1}, Case{200, 1}}) {
        EXPECT_EQ(defaultScale(c.displayHeight, 490), c.expected) << c.displayHeight;
    }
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
             Case{181, 490, {0, 122, 181, 245}},     // smaller than the picture: shrunk
             Case{362, 100, {144, 0, 73, 100}},
         }) {
        EXPECT_EQ(letterbox(c.width, c.height, 362, 490), c.expected) << c.width << "x" << c.height;
    }
    EXPECT_EQ(letterbox(0, 0, 362, 490), (ScreenRect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tarblaze
