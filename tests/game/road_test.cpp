#include "game/road.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "tests/game/game_fixture.h"

namespace tarblaze {
namespace {

using RoadTest = GameTest;

// Paused ticks move nothing but the road.
TEST_F(RoadTest, ScrollsAPixelATickAndWrapsWithoutAGap) {
    ASSERT_EQ(roadPieces[0].counter, -512);
    ASSERT_EQ(roadPieces[1].counter, 0);
    input.pause = true;
    for (int tick = 1; tick <= 1025; ++tick) {
        runTicks(1);
        if (tick == 513) {
            EXPECT_EQ(roadPieces[0].counter, 1);
            EXPECT_EQ(roadPieces[1].counter, -512);
        }
        // Every row of the FrameBuffer is covered by one of the pictures, whose
        // pixels have a clear top byte.
        for (int32_t y = 0; y < frameHeight; ++y) {
            ASSERT_EQ(pixelAt(128, y) >> 24, 0u) << "tick " << tick << ", row " << y;
        }
    }
    EXPECT_EQ(roadPieces[0].counter, -512);
    EXPECT_EQ(roadPieces[1].counter, 0);
}

}  // namespace
}  // namespace tarblaze
