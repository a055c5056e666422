/*
 * Writes bitmap files into a temporary dat folder, loads them with loadSprite and checks the
 * Actor's image and its two stored sizes. The sizes are kept in 8 bits and taken from the header
 * even when no image results, so image and sizes are checked separately. Where the picture
 * matters, it is drawn at the origin and the whole frame is compared.
 */
#include "game/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/asset_list.h"
#include "app/folders.h"
#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

using test::bitmapBytes;

// Sprites come from the dat folder of a temp folder standing in for the executable's.
class SpriteTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.path() / "dat");
        setExeFolder(folder_.path().string());
        // Needed before loading, as createImage gives null without a FrameBuffer. The size is that
        // of the road, which therefore fills the frame exactly.
        setupFrameBuffer(256, 513);
    }
    void TearDown() override { setExeFolder(""); }

    // ASSERT_TRUE returns from this helper alone, so a failed write is reported but the calling
    // test goes on.
    void writeData(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(test::writeWholeFile(folder_.path() / "dat" / name, bytes));
    }

  private:
    test::TempFolder folder_;
};

TEST_F(SpriteTest, TheRoadLoadsInFullWhileItsStoredSizeWrapsToZeroByOne) {
    // 256 by 513 at 32 bits whose image-size field counts two bytes more than its rows,
    // and which ends with those two bytes.
    std::mt19937 random(7);
    std::vector<uint32_t> road(256 * 513);
    for (uint32_t& pixel : road) {
        pixel = random() & 0xFFFFFF;
        // Magenta would let the background through and spoil the comparison, so it becomes grey
        // before the random fourth byte is added.
        pixel = (pixel == transparentColour ? 0x808080 : pixel) | (random() & 0xFF000000);
    }
    std::vector<uint8_t> file = bitmapBytes(256, 513, 32, road);
    // The rows take 256 * 513 * 4 = 525312 bytes, and two more make 525314. With 54 bytes of
    // headers the file has 525368, the value put at offset 2.
    test::putLe32(file, 34, 525314);
    file.insert(file.end(), {0, 0});
    test::putLe32(file, 2, 525368);
    ASSERT_EQ(file.size(), 525368u);
    writeData(assets::roadBmp, file);

    Actor actor;
    loadSprite(actor, assets::roadBmp);
    ASSERT_NE(actor.image, nullptr);
    EXPECT_EQ(actor.width, 0);
    EXPECT_EQ(actor.height, 1);
    drawImage(actor.image.get(), 0, 0);
    for (uint32_t& pixel : road) {
        pixel &= 0x00FFFFFF;
    }
    EXPECT_TRUE(test::frame() == road);
}

TEST_F(SpriteTest, ActorSizesAreTheLowBitsOfTheHeaderSizes) {
    struct Case {
        int32_t width, height;
        int8_t storedWidth, storedHeight;
    };
    // 200 is 0xC8, which reads as 200 - 256 = -56 in a signed byte; 257 keeps only its lowest bit,
    // 1. The image itself exists at each of these sizes.
    const Case cases[] = {{30, 56, 30, 56}, {200, 1, -56, 1}, {1, 128, 1, -128}, {255, 257, -1, 1}};
    for (const Case& c : cases) {
        writeData("car.bmp", bitmapBytes(c.width, c.height, 24,
                                         std::vector<uint32_t>(c.width * c.height, 0x2040)));
        Actor actor;
        loadSprite(actor, "car.bmp");
        EXPECT_NE(actor.image, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(actor.width, c.storedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(actor.height, c.storedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(SpriteTest, AMissingFileLeavesNoImageAndSizesZero) {
    // A successful load comes first, so the missing file has an image and nonzero sizes to reset.
    writeData(assets::plyBmp, bitmapBytes(30, 56, 24, std::vector<uint32_t>(30 * 56, 0x123456)));
    Actor actor;
    loadSprite(actor, assets::plyBmp);
    ASSERT_NE(actor.image, nullptr);
    loadSprite(actor, "gone.bmp");
    EXPECT_EQ(actor.image, nullptr);
    EXPECT_EQ(actor.width, 0);
    EXPECT_EQ(actor.height, 0);
}

TEST_F(SpriteTest, HeaderSizesNoImageCanHaveGiveNoImage) {
    struct Case {
        const char* file;
        int32_t width, height;
        int8_t storedWidth, storedHeight;
    };
    const Case cases[] = {
        {"huge.bmp", 0x7FFFFFFF, 0x7FFFFFFF, -1, -1},
        {"wide.bmp", maxPictureSide + 904, 2, -120, 2},
        {"flat.bmp", 30, 0, 30, 0},
        {"topdown.bmp", 30, -28, 30, -28},
    };
    for (const Case& c : cases) {
        // The file is a valid 1 by 1 bitmap; only its width at offset 18 and height at offset 22
        // are overwritten.
        std::vector<uint8_t> file = bitmapBytes(1, 1, 24, {0x123456});
        test::putLe32(file, 18, static_cast<uint32_t>(c.width));
        test::putLe32(file, 22, static_cast<uint32_t>(c.height));
        writeData(c.file, file);
        Actor actor;
        loadSprite(actor, c.file);
        EXPECT_EQ(actor.image, nullptr) << c.file;
        EXPECT_EQ(actor.width, c.storedWidth) << c.file;
        EXPECT_EQ(actor.height, c.storedHeight) << c.file;
    }
}

TEST_F(SpriteTest, AFileShorterThanItsHeadersReadsAsZerosWhereItEnds) {
    // Height 0x10100 would be refused; cut after its low two bytes it reads as 0x100.
    std::vector<uint8_t> file = bitmapBytes(30, 1, 24, std::vector<uint32_t>(30, 0x123456));
    test::putLe32(file, 22, 0x10100);
    file.resize(24);
    writeData("cut.bmp", file);
    Actor actor;
    loadSprite(actor, "cut.bmp");
    ASSERT_NE(actor.image, nullptr);
    EXPECT_EQ(actor.width, 30);
    // 0x100 is 256, whose low 8 bits are zero, while the image keeps its 256 rows.
    EXPECT_EQ(actor.height, 0);
    drawImage(actor.image.get(), 0, 0);
    EXPECT_EQ(test::frame(), std::vector<uint32_t>(256 * 513, backgroundColour));
}

}  // namespace
}  // namespace tarblaze
