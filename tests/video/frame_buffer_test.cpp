/*
 * Checks the life of the process-wide FrameBuffer: nothing before setup, replacement by a valid
 * setup, no change after a refused one, and a full clear.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

using test::frame;

TEST(FrameBufferTest, NothingExistsBeforeSetup) {
    // A fresh process: the FrameBuffer is process-wide and never goes away.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code; a crash in one of the calls fails the test as well.
    EXPECT_EXIT(
        {
            clearFrameBuffer();
            drawImage(nullptr, 0, 0);
            fillCircle(1, 1, 2, 0x12345678);
            const bool empty = frameBufferPixels() == nullptr && frameBufferWidth() == 0 &&
                               frameBufferHeight() == 0 && createImage(4, 4) == nullptr;
            std::exit(empty ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FrameBufferTest, SetupGivesBackgroundAndASecondSetupReplacesIt) {
    setupFrameBuffer(7, 3);
    EXPECT_EQ(frameBufferWidth(), 7);
    EXPECT_EQ(frameBufferHeight(), 3);
    EXPECT_EQ(frame(), std::vector<uint32_t>(21, backgroundColour));

    setupFrameBuffer(2, 5);
    EXPECT_EQ(frameBufferWidth(), 2);
    EXPECT_EQ(frameBufferHeight(), 5);
    EXPECT_EQ(frame(), std::vector<uint32_t>(10, backgroundColour));
}

TEST(FrameBufferTest, RefusedSizesLeaveTheFrameBufferAsItWas) {
    setupFrameBuffer(3, 2);
    // Index 4 is pixel (1, 1) of the 3 by 2 frame. The mark shows that a refusal keeps the
    // contents too, not just the size.
    frameBufferPixels()[4] = 0x00123456;
    const int32_t refused[][2] = {{0, 5},
                                  {5, 0},
                                  {-1, 5},
                                  {5, -1},
                                  {maxPictureSide + 1, 1},
                                  {1, maxPictureSide + 1},
                                  {INT32_MIN, INT32_MIN}};
    for (const auto& size : refused) {
        setupFrameBuffer(size[0], size[1]);
        EXPECT_EQ(frameBufferWidth(), 3) << size[0] << "x" << size[1];
        EXPECT_EQ(frameBufferHeight(), 2) << size[0] << "x" << size[1];
        EXPECT_EQ(frameBufferPixels()[4], 0x00123456u);
    }
}

TEST(FrameBufferTest, ClearMakesEveryPixelOpaqueBlack) {
    // Odd sizes leave tails after every block the clear writes at once.
    for (const auto& size : {std::pair{1, 1}, std::pair{37, 3}, std::pair{256, 513}}) {
        setupFrameBuffer(size.first, size.second);
        std::vector<uint32_t> noise(frame().size());
        for (size_t i = 0; i < noise.size(); ++i) {
            // The multiplier is odd, so no two pixels get the same value.
            noise[i] = static_cast<uint32_t>(i * 2654435761u);
        }
        // Setup already leaves the background, so without noise a clear that did nothing would
        // pass.
        test::fillFrame(noise);
        clearFrameBuffer();
        EXPECT_EQ(frame(), std::vector<uint32_t>(noise.size(), 0xFF000000))
            << size.first << "x" << size.second;
    }
}

}  // namespace
}  // namespace tarblaze
