/*
 * Draws the same scene twice, once with drawImage and once with drawImageReference, and requires
 * equal frames. The first test draws random pictures at many positions over random backgrounds.
 * The second replays short sequences of drawings after clearFrameBuffer and compares them with the
 * same sequences over a background written out in full. Both passes use the one process-wide
 * FrameBuffer, so the first result is copied out before the second pass overwrites it. The
 * generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/support/draw_reference.h"
#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

constexpr int32_t frameWidth = 64;
constexpr int32_t frameHeight = 48;

// Rows of alternating opaque and transparent runs, short and long, with colours that
// include near misses of magenta and magenta with any fourth byte.
std::vector<uint32_t> randomPicture(std::mt19937& random, int32_t width, int32_t height) {
    std::uniform_int_distribution<uint32_t> anyValue;
    std::uniform_int_distribution<int32_t> shortRun(1, 4);
    // A long run can exceed the 64 columns of the frame, so in wide pictures one run may span a
    // whole visible row. In a picture narrower than 10 it takes the rest of the row.
    std::uniform_int_distribution<int32_t> longRun(10, 70);
    std::bernoulli_distribution coin;
    const uint32_t nearMisses[] = {0xFE00FF, 0xFF01FF, 0xFF00FE};
    std::vector<uint32_t> pixels;
    for (int32_t row = 0; row < height; ++row) {
        bool opaque = coin(random);
        int32_t column = 0;
        while (column < width) {
            const int32_t run = coin(random) ? shortRun(random) : longRun(random);
            // A run stops at the end of its row, so each row adds exactly width pixels and the
            // next one picks its own starting kind.
            for (int32_t i = 0; i < run && column < width; ++i, ++column) {
                const uint32_t fourthByte = anyValue(random) & 0xFF000000;
                // About one colour in five differs from magenta by one in a single byte, which a
                // comparison that ignores low bits would wrongly skip.
                const uint32_t colour =
                    anyValue(random) % 5 == 0 ? nearMisses[anyValue(random) % 3] : anyValue(random);
                pixels.push_back(fourthByte | (opaque ? colour & 0xFFFFFF : transparentColour));
            }
            opaque = !opaque;
        }
    }
    return pixels;
}

// The name in where only serves the failure message; x and y go to the drawing functions
// unrounded.
struct Placement {
    const char* where;
    float x, y;
};

// Every way an image of this size can meet the FrameBuffer.
std::vector<Placement> placements(int32_t width, int32_t height) {
    // Halves of odd sizes also exercise rounding: a width of 5 gives -2.5, which rounds to -3 and
    // leaves two columns visible. The names fit small pictures; one 300 wide at -150 is cut on
    // both sides at once.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float W = frameWidth, H = frameHeight;
    return {
        {"inside", 3, 2},
        {"at the origin", 0, 0},
        {"half pixels", 2.5f, -1.5f},
        {"over the left edge", -w / 2, 5},
        {"over the right edge", W - w / 2, 5},
        {"over the top edge", 5, -h / 2},
        {"over the bottom edge", 5, H - h / 2},
        {"over the top-left corner", -w / 2, -h / 2},
        {"over the top-right corner", W - w / 2, -h / 2},
        {"over the bottom-left corner", -w / 2, H - h / 2},
        {"over the bottom-right corner", W - w / 2, H - h / 2},
        {"one column in from the left", 1 - w, 0},
        {"one row in from the bottom", 0, H - 1},
        {"left of it", -w, 0},
        {"right of it", W, 0},
        {"above it", 0, -h},
        {"below it", 0, H},
    };
}

TEST(DrawMatchesReferenceTest, RandomPicturesAtEveryClippingCase) {
    // The sizes run from a single pixel through exactly the frame to pictures larger than it in
    // one or both directions. With 4 pictures each and 17 placements this makes 7 * 4 * 17 = 476
    // comparisons.
    const std::pair<int32_t, int32_t> sizes[] = {
        {1, 1}, {5, 3}, {17, 9}, {40, 20}, {frameWidth, frameHeight}, {100, 70}, {300, 4}};
    std::mt19937 random(20240601);
    std::uniform_int_distribution<uint32_t> anyValue;
    setupFrameBuffer(frameWidth, frameHeight);
    std::vector<uint32_t> background(frameWidth * frameHeight);
    for (const auto& [width, height] : sizes) {
        for (int32_t picture = 0; picture < 4; ++picture) {
            const std::vector<uint32_t> pixels = randomPicture(random, width, height);
            const OwnedImage image(createImage(width, height));
            ASSERT_TRUE(decodeBitmap(test::bitmapBytes(width, height, 32, pixels), image.get()));
            for (const Placement& placement : placements(width, height)) {
                // All 32 bits are random, so a pixel that should have been left alone, or was
                // written with a wrong top byte, shows up. Both passes start from this same
                // background.
                for (uint32_t& pixel : background) {
                    pixel = anyValue(random);
                }
                test::fillFrame(background);
                drawImage(image.get(), placement.x, placement.y);
                const std::vector<uint32_t> fast = test::frame();
                test::fillFrame(background);
                drawImageReference(image.get(), placement.x, placement.y);
                const std::vector<uint32_t> plain = test::frame();

                size_t firstDifference = 0;
                while (firstDifference < fast.size() &&
                       fast[firstDifference] == plain[firstDifference]) {
                    ++firstDifference;
                }
                // The message is only evaluated on failure, when firstDifference is below the
                // size; on success it equals the size and indexing with it would read past the
                // end. Index 130, for example, is reported as pixel (2, 2).
                EXPECT_EQ(firstDifference, fast.size())
                    << width << "x" << height << " " << placement.where << ": pixel ("
                    << firstDifference % frameWidth << ", " << firstDifference / frameWidth
                    << ") is " << std::hex << fast[firstDifference] << ", should be "
                    << plain[firstDifference];
            }
        }
    }
}

// A clear leaves rows waiting for the background until a drawing needs them; whatever
// is drawn after it, the frame must equal one cleared pixel by pixel first.
TEST(DrawMatchesReferenceTest, DrawingsAfterAClearSeeTheBackgroundEverywhere) {
    std::mt19937 random(20240602);
    std::uniform_int_distribution<uint32_t> anyValue;
    setupFrameBuffer(frameWidth, frameHeight);
    // At x = 0 this band covers its rows completely, so no background may remain in them. Shifted
    // right by 3 it leaves columns 0 to 2, where the background must appear.
    const std::vector<uint32_t> opaqueBand(frameWidth * 9, 0x123456);
    const OwnedImage band(createImage(frameWidth, 9));
    ASSERT_TRUE(decodeBitmap(test::bitmapBytes(frameWidth, 9, 32, opaqueBand), band.get()));
    // A band as wide as the frame with scattered transparent pixels and runs, some at its
    // edges: wherever it is drawn, its gaps show what lay beneath.
    std::vector<uint32_t> gappedPixels(frameWidth * 9, 0x654321);
    // 65 is a multiple of 13 and one more than the row width, so the gaps move one column to the
    // right with each row instead of lining up.
    for (size_t i = 0; i < gappedPixels.size(); i += 13) {
        gappedPixels[i] = transparentColour;
    }
    // The runs lie at columns 0 to 5 of row 0, across the end of row 2 into the first three
    // columns of row 3, and at columns 20 to 25 of row 5.
    for (const size_t run : {size_t{0}, size_t{3 * frameWidth - 3}, size_t{5 * frameWidth + 20}}) {
        std::fill_n(gappedPixels.begin() + run, 6, transparentColour);
    }
    const OwnedImage gapped(createImage(frameWidth, 9));
    ASSERT_TRUE(decodeBitmap(test::bitmapBytes(frameWidth, 9, 32, gappedPixels), gapped.get()));
    const OwnedImage sprite(createImage(20, 12));
    ASSERT_TRUE(
        decodeBitmap(test::bitmapBytes(20, 12, 32, randomPicture(random, 20, 12)), sprite.get()));

    struct Drawing {
        const char* what;
        const Image* image;  // null: a disc
        float x, y;
    };
    // Sequences shorter than three are filled up with zeroed entries, whose null what ends the
    // sequence. The order matters: in the second one the band covers rows 43 to 47, then the
    // sprite covers rows 38 to 47 and so meets both untouched and drawn rows.
    const Drawing drawings[][3] = {
        {{"band over the top edge", band.get(), 0, -4}, {"disc on a waiting row", nullptr, 30, 20}},
        {{"band over the bottom edge", band.get(), 0, frameHeight - 5},
         {"sprite across the band", sprite.get(), 10, frameHeight - 10}},
        {{"band shifted right", band.get(), 3, 10}, {"disc on the band's edge", nullptr, 1, 10}},
        {{"sprite alone", sprite.get(), -5, 30}, {"band over it", band.get(), 0, 33}},
        {{"disc over the top", nullptr, 8, 0},
         {"band inside", band.get(), 0, 20},
         {"sprite over the bottom-right", sprite.get(), frameWidth - 8, frameHeight - 6}},
        {{"gapped band on waiting rows", gapped.get(), 0, 12},
         {"disc in a gap's row", nullptr, 40, 14}},
        {{"sprite alone", sprite.get(), 5, 20},
         {"gapped band over it", gapped.get(), 0, 25},
         {"gapped band over the top edge", gapped.get(), 0, -3}},
        {{"band inside", band.get(), 0, 30},
         {"gapped band half over it", gapped.get(), 0, 34},
         {"gapped band shifted left", gapped.get(), -2, 2}},
    };
    std::vector<uint32_t> leftOver(frameWidth * frameHeight);
    const std::vector<uint32_t> cleared(frameWidth * frameHeight, backgroundColour);
    for (const auto& sequence : drawings) {
        // Only the image function changes between the passes. Discs come from fillCircle in both,
        // so for them the comparison checks how they combine with a cleared frame, not their
        // shape.
        const auto drawAll = [&](auto draw) {
            for (const Drawing& drawing : sequence) {
                if (drawing.what == nullptr) {
                    break;
                }
                if (drawing.image == nullptr) {
                    fillCircle(drawing.x, drawing.y, 2.0f, 0xFFABCDEF);
                } else {
                    draw(drawing.image, drawing.x, drawing.y);
                }
            }
        };
        for (uint32_t& pixel : leftOver) {
            pixel = anyValue(random);
        }
        // The noise must go in before the clear: a row that never receives its background then
        // shows noise instead of an older, possibly correct frame.
        test::fillFrame(leftOver);
        clearFrameBuffer();
        drawAll(drawImage);
        const std::vector<uint32_t> fast = test::frame();

        // The background is written pixel by pixel here, so the expected frame does not depend on
        // clearFrameBuffer.
        test::fillFrame(cleared);
        drawAll(drawImageReference);
        EXPECT_EQ(fast, test::frame()) << "after " << sequence[0].what;
    }
}

}  // namespace
}  // namespace tarblaze
