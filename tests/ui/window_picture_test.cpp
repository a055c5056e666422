#include "ui/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/help_texts.h"
#include "ui/pixel_font.h"

namespace tarblaze {
namespace {

constexpr uint32_t ink = 0xFFFFFFFF;

// The columns of the canvas row that hold this colour.
int32_t countInRow(const PixelCanvas& canvas, int32_t row, uint32_t colour) {
    int32_t count = 0;
    for (int32_t x = 0; x < canvas.width; ++x) {
        count += canvas.pixels[static_cast<size_t>(row) * canvas.width + x] == colour;
    }
    return count;
}

TEST(PixelCanvas, DrawsEachGlyphsInkAndClipsAtTheEdges) {
    PixelCanvas canvas(20, 12);
    const int32_t end = drawText(canvas, 1, 2, "A1", ink);
    const PixelGlyph& a = pixelGlyph('A');
    const PixelGlyph& one = pixelGlyph('1');
    EXPECT_EQ(end, 1 + glyphWidth(a) + 1 + glyphWidth(one) + 1);
    for (int32_t row = 0; row < glyphRows; ++row) {
        for (int32_t column = 0; column < glyphWidth(a); ++column) {
            const bool isInk = a.rows[row][column] == '#';
            EXPECT_EQ(canvas.pixels[(2 + row) * 20 + 1 + column] == ink, isInk) << row << column;
        }
    }
    EXPECT_EQ(textWidth("A1"), end - 1 - 1);
    // Off every edge: nothing outside is written, and nothing breaks.
    PixelCanvas small(3, 3);
    drawText(small, -4, -5, "WWW\r\n", ink);
    drawText(small, 2, 2, "W", ink);
    EXPECT_EQ(small.pixels.size(), 9u);
    EXPECT_EQ(textWidth("\xC3\xAB"), textWidth("?"));  // one character beyond ASCII
}

TEST(WindowPicture, ThePlayfieldIsCopiedWholeAndTheBarShowsTheHealth) {
    std::vector<uint32_t> playfield(static_cast<size_t>(playfieldWidth) * playfieldHeight);
    for (size_t i = 0; i < playfield.size(); ++i) {
        playfield[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    PixelCanvas picture(windowPictureWidth, windowPictureHeight);
    for (int32_t health : {100, 50, 1}) {
        SideStrip strip;
        strip.health = health;
        drawPlayfieldAndStrip(picture, playfield.data(), strip);
        for (int32_t row = 0; row < playfieldHeight; ++row) {
            ASSERT_TRUE(std::equal(playfield.begin() + row * playfieldWidth,
                                   playfield.begin() + (row + 1) * playfieldWidth,
                                   picture.pixels.begin() + row * windowPictureWidth))
                << row;
        }
        // The bar's row: as many green pixels as the info panel's 0-to-100 bar would fill.
        const int32_t barRow = 6 + textLineHeight + 2 + 4;
        const int32_t barWidth = sideStripWidth - 12;
        EXPECT_EQ(countInRow(picture, barRow, 0xFF30C040), barWidth * health / 100) << health;
    }
}

PixelCanvas withHighScores(const std::vector<std::string>& entries) {
    std::vector<uint32_t> white(static_cast<size_t>(playfieldWidth) * playfieldHeight, ink);
    PixelCanvas picture(windowPictureWidth, windowPictureHeight);
    drawPlayfieldAndStrip(picture, white.data(), SideStrip{});
    drawHighScoresOverlay(picture, entries);
    return picture;
}

TEST(WindowPicture, TheHighScoreOverlayDarkensTheGameAndSkipsEmptyEntries) {
    const PixelCanvas listed = withHighScores({"0300 -->ANN", "", "0500 -->BO"});
    // The margin around the panel shows the game at a quarter of its brightness.
    EXPECT_EQ(listed.pixels[windowPictureWidth * 2 + 2], 0xFF3F3F3F);
    EXPECT_EQ(listed.pixels, withHighScores({"0300 -->ANN", "0500 -->BO"}).pixels);
    EXPECT_NE(listed.pixels, withHighScores({"0300 -->ANN"}).pixels);
    EXPECT_NE(listed.pixels, withHighScores({}).pixels);
}

// Is the text drawn somewhere in the picture, in one colour, in fixed pitch?
bool showsText(const PixelCanvas& picture, std::string_view text) {
    PixelCanvas alone(picture.width, glyphRows);
    const int32_t width = drawText(alone, 0, 0, text, ink, Pitch::fixed);
    const auto matchesAt = [&](int32_t left, int32_t top) {
        std::optional<uint32_t> colour;
        for (int32_t row = 0; row < glyphRows; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                const bool isInk =
                    alone.pixels[static_cast<size_t>(row) * alone.width + column] == ink;
                const uint32_t shown =
                    picture.pixels[static_cast<size_t>(top + row) * picture.width + left + column];
                if (isInk && !colour) {
                    colour = shown;
                }
                if (colour && (shown == *colour) != isInk) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int32_t top = 0; top + glyphRows <= picture.height; ++top) {
        for (int32_t left = 0; left + width <= picture.width; ++left) {
            if (matchesAt(left, top)) {
                return true;
            }
        }
    }
    return false;
}

TEST(WindowPicture, TheHelpOverlayShowsTheControlsTheCreditsAndTheContacts) {
    std::vector<uint32_t> white(static_cast<size_t>(playfieldWidth) * playfieldHeight, ink);
    PixelCanvas picture(windowPictureWidth, windowPictureHeight);
    drawPlayfieldAndStrip(picture, white.data(), SideStrip{});
    drawHelpOverlay(picture);
    for (std::string_view text : {controlsText, creditsText, contactsText}) {
        const std::string_view firstLine = text.substr(0, text.find("\r\n"));
        ASSERT_FALSE(firstLine.empty());
        EXPECT_TRUE(showsText(picture, firstLine)) << firstLine;
    }
}

// The notice is written word by word, each line within the strip's margins, at its foot,
// and as many lines as its words need; nothing of it shows without one.
TEST(WindowPicture, ANoticeIsWrappedWithinTheStripAtItsFoot) {
    const std::vector<uint32_t> playfield(static_cast<size_t>(playfieldWidth) * playfieldHeight);
    const auto noticeBox = [&](std::string_view notice) {
        PixelCanvas picture(windowPictureWidth, windowPictureHeight);
        SideStrip strip;
        strip.notice = notice;
        drawPlayfieldAndStrip(picture, playfield.data(), strip);
        // The notice's colour is the overlays' titles', which the strip has nowhere else.
        constexpr uint32_t noticeColour = 0xFFFFD040;
        int32_t left = picture.width, right = -1, top = picture.height, bottom = -1;
        for (int32_t y = 0; y < picture.height; ++y) {
            for (int32_t x = 0; x < picture.width; ++x) {
                if (picture.pixels[static_cast<size_t>(y) * picture.width + x] == noticeColour) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return std::vector<int32_t>{left, right, top, bottom};
    };
    EXPECT_EQ(noticeBox("")[1], -1);
    const std::vector<int32_t> oneWord = noticeBox("replay");
    const std::vector<int32_t> sentence = noticeBox("this replay was recorded with other rules");
    for (const std::vector<int32_t>& box : {oneWord, sentence}) {
        EXPECT_GE(box[0], playfieldWidth + 6);  // the strip's margin
        EXPECT_LE(box[1], windowPictureWidth - 6);
        EXPECT_LE(box[3], windowPictureHeight - 6);
        EXPECT_GE(box[3], windowPictureHeight - 6 - textLineHeight);  // the last line at the foot
    }
    // The sentence is wider than the strip: it takes more lines, upwards from the foot.
    ASSERT_GT(textWidth("this replay was recorded with other rules"), sideStripWidth);
    EXPECT_LT(sentence[2], oneWord[2] - textLineHeight);
    EXPECT_EQ(oneWord[1] - oneWord[0] + 1, textWidth("replay"));
}

}  // namespace
}  // namespace tarblaze
