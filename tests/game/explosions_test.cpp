/*
 * Compares whole FrameBuffer pictures to check which explosion frame is drawn at each age, and
 * where. The tests add explosions directly and run no game ticks. Each drawExplosions call
 * therefore serves as one tick of age.
 */
#include "game/explosions.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "tests/game/game_fixture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

using ExplosionTest = GameTest;

// Drawn centred on its point: 4 ticks of the small frame, 5 of the middle one, 7 of
// the large one, then nothing.
TEST_F(ExplosionTest, PlaysItsThreeFramesCentredOnItsPoint) {
    const std::vector<uint32_t> nothing(frameWidth * frameHeight, backgroundColour);
    for (const Actor& frame : explosionFrames) {
        // An image that draws nothing would match the blank picture and make the later comparisons
        // meaningless.
        ASSERT_NE(imageAlone(frame, 100, 100), nothing);
    }
    addExplosion(100, 200);
    for (int age = 1; age <= 20; ++age) {
        clearFrameBuffer();
        drawExplosions();
        const std::vector<uint32_t> frame = currentFrame();
        SCOPED_TRACE(testing::Message() << "age " << age);
        if (age <= 4) {
            // The corner lies 15 left of the point and 14 above it: 100 - 15 = 85, 200 - 14 = 186.
            EXPECT_EQ(frame, imageAlone(explosionFrames[0], 85, 186));
        } else if (age <= 9) {
            EXPECT_EQ(frame, imageAlone(explosionFrames[1], 75, 177));
        } else if (age <= 16) {
            EXPECT_EQ(frame, imageAlone(explosionFrames[2], 65, 168));
        } else {
            EXPECT_EQ(frame, nothing);
        }
    }
}

TEST_F(ExplosionTest, TheHundredAndSecondEmptiesTheList) {
    for (int i = 0; i < 101; ++i) {
        addExplosion(50, 50);
    }
    ASSERT_EQ(explosionCount, 101);
    addExplosion(150, 300);
    // The 101 earlier entries are dropped and only the new one is kept.
    ASSERT_EQ(explosionCount, 1);

    clearFrameBuffer();
    drawExplosions();
    EXPECT_EQ(currentFrame(), imageAlone(explosionFrames[0], 135, 286));
}

}  // namespace
}  // namespace tarblaze
