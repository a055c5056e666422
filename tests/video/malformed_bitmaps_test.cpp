// Damaged pictures in the data folder, as a user can leave them: each fixture of
// tests/fixtures/bitmaps is loaded through the sprite loader and drawn, and the player
// sees nothing, the rows the file holds, or the whole picture where the rules take it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/folders.h"
#include "game/sprite.h"
#include "video/renderer.h"
#include "video_fixtures.h"

namespace tarblaze {
namespace {

constexpr int32_t frameWidth = 256;
constexpr int32_t frameHeight = 513;
constexpr int32_t pictureWidth = 6;
constexpr int32_t pictureHeight = 4;

// Pixel (x, y) of the 6 by 4 picture every fixture starts from, as make_fixtures
// draws it.
uint32_t picturePixel(int32_t x, int32_t y) {
    return static_cast<uint32_t>((0x30 + 0x30 * y) << 16 | (0x20 + 0x20 * x) << 8 | 0x80);
}

struct Case {
    const char* file;
    int8_t actorWidth, actorHeight;  // low 8 bits of the header's size
    int32_t imageHeight;             // 0: the Actor gets no Image
    int32_t rowsShown;               // the picture's bottom rows, at the Image's bottom
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file;
}

// What the player sees with the Actor drawn at (0, 0).
std::vector<uint32_t> expectedFrame(const Case& c) {
    std::vector<uint32_t> frame(frameWidth * frameHeight, backgroundColour);
    for (int32_t row = 0; row < c.rowsShown; ++row) {
        const int32_t pictureRow = pictureHeight - c.rowsShown + row;
        const int32_t frameRow = c.imageHeight - c.rowsShown + row;
        for (int32_t x = 0; x < pictureWidth; ++x) {
            frame[frameRow * frameWidth + x] = picturePixel(x, pictureRow);
        }
    }
    return frame;
}

const Case cases[] = {
    // The unbroken pictures, at both depths.
    {"valid-24-bit.bmp", 6, 4, 4, 4},
    {"valid-32-bit.bmp", 6, 4, 4, 4},
    // Fields the rules do not read, and bytes they do not need.
    {"file-size-field-lies.bmp", 6, 4, 4, 4},
    {"image-size-field-lies.bmp", 6, 4, 4, 4},
    {"trailing-bytes.bmp", 6, 4, 4, 4},
    {"last-row-unpadded.bmp", 6, 4, 4, 4},
    // Too short for a size: a header of zeros from where the file ends.
    {"empty.bmp", 0, 0, 0, 0},
    {"truncated-in-file-header.bmp", 0, 0, 0, 0},
    {"truncated-at-width.bmp", 0, 0, 0, 0},
    {"truncated-at-height.bmp", 6, 0, 0, 0},
    // A size no Image can have.
    {"width-zero.bmp", 0, 4, 0, 0},
    {"width-negative.bmp", -6, 4, 0, 0},
    {"width-over-cap.bmp", 1, 4, 0, 0},
    {"width-huge.bmp", -1, 4, 0, 0},
    {"height-zero.bmp", 6, 0, 0, 0},
    {"height-negative.bmp", 6, -4, 0, 0},
    {"height-huge.bmp", 6, -1, 0, 0},
    // A size, then headers of another kind: the Image stays transparent.
    {"truncated-at-planes.bmp", 6, 4, 4, 0},
    {"truncated-in-info-header.bmp", 6, 4, 4, 0},
    {"magic-not-bm.bmp", 6, 4, 4, 0},
    {"info-header-core.bmp", 6, 4, 4, 0},
    {"info-header-huge.bmp", 6, 4, 4, 0},
    {"planes-0.bmp", 6, 4, 4, 0},
    {"planes-2.bmp", 6, 4, 4, 0},
    {"bpp-0.bmp", 6, 4, 4, 0},
    {"bpp-1.bmp", 6, 4, 4, 0},
    {"bpp-8.bmp", 6, 4, 4, 0},
    {"bpp-16.bmp", 6, 4, 4, 0},
    {"compression-rle8.bmp", 6, 4, 4, 0},
    {"compression-bitfields.bmp", 6, 4, 4, 0},
    {"compression-jpeg.bmp", 6, 4, 4, 0},
    {"pixel-offset-inside-headers.bmp", 6, 4, 4, 0},
    // Pixel rows missing: those the file holds are shown, the rest stays transparent.
    {"pixel-offset-past-end.bmp", 6, 4, 4, 0},
    {"pixel-offset-near-4-gib.bmp", 6, 4, 4, 0},
    {"truncated-at-pixel-data.bmp", 6, 4, 4, 0},
    {"truncated-in-third-row.bmp", 6, 4, 4, 2},
    {"height-beyond-rows.bmp", 6, 100, 100, 4},
};

class MalformedBitmap : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.path() / "dat");
        setExeFolder(folder_.path().string());
        setupFrameBuffer(frameWidth, frameHeight);
    }
    void TearDown() override { setExeFolder(""); }

    void placeInDataFolder(const char* name) {
        std::filesystem::copy_file(std::filesystem::path(TARBLAZE_FIXTURES_DIR) / "bitmaps" / name,
                                   folder_.path() / "dat" / name);
    }

  private:
    test::TempFolder folder_;
};

TEST_P(MalformedBitmap, LoadsAsTheRulesSayAndDrawsOnlyWhatItHolds) {
    const Case& c = GetParam();
    placeInDataFolder(c.file);
    Actor actor;
    loadSprite(actor, c.file);
    EXPECT_EQ(actor.width, c.actorWidth);
    EXPECT_EQ(actor.height, c.actorHeight);
    EXPECT_EQ(actor.image != nullptr, c.imageHeight > 0);
    drawImage(actor.image.get(), 0, 0);
    EXPECT_TRUE(test::frame() == expectedFrame(c));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MalformedBitmap, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& named) {
                             std::string name = named.param.file;
                             name.resize(name.size() - 4);
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace tarblaze
