#include "ui/pixel_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/pixel_canvas.h"

namespace tarblaze {
namespace {

// The picture of one line of text, as the canvas draws it.
std::vector<uint32_t> drawn(std::string_view text) {
    PixelCanvas canvas(60, textLineHeight);
    drawText(canvas, 0, 0, text, 0xFFFFFFFF);
    return canvas.pixels;
}

std::string utf8(char32_t codePoint) {
    if (codePoint < 0x80) {
        return std::string(1, static_cast<char>(codePoint));
    }
    return {static_cast<char>(0xC0 | codePoint >> 6), static_cast<char>(0x80 | (codePoint & 0x3F))};
}

// Every Latin-1 letter from U+00C0 to U+00FF, and the signs ¡ ° ¿ × ÷, draws a glyph of
// its own: none is the '?' of a missing one, and no two look alike, nor like an ASCII
// character.
TEST(PixelFont, Latin1LettersEachDrawAGlyphOfTheirOwn) {
    std::vector<char32_t> codePoints = {0xA1, 0xB0, 0xBF};
    for (char32_t c = 0xC0; c <= 0xFF; ++c) {
        codePoints.push_back(c);
    }
    std::set<std::vector<uint32_t>> seen;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        if (c != '?') {
            seen.insert(drawn(utf8(c)));
        }
    }
    const std::vector<uint32_t> missing = drawn("?");
    for (char32_t c : codePoints) {
        const std::vector<uint32_t> picture = drawn(utf8(c));
        EXPECT_NE(picture, missing) << std::hex << static_cast<uint32_t>(c);
        EXPECT_TRUE(seen.insert(picture).second) << std::hex << static_cast<uint32_t>(c);
    }
}

// Text is UTF-8: a whole sequence is one character; what is not text is one '?' a byte.
TEST(PixelFont, TextIsReadAsUtf8) {
    struct Case {
        std::string text;
        std::vector<char32_t> codePoints;
    };
    for (const Case& c : {
             Case{"Zo\xC3\xAB", {'Z', 'o', 0xEB}},
             Case{"\xE2\x82\xAC!", {0x20AC, '!'}},            // the euro sign: three bytes
             Case{"\xF0\x9F\x98\x80", {0x1F600}},             // four bytes
             Case{"\xC3", {0xFFFD}},                          // cut short
             Case{"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
             Case{"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
             Case{"\x80x", {0xFFFD, 'x'}},                    // a lone continuation byte
         }) {
        std::string_view text = c.text;
        std::vector<char32_t> read;
        while (!text.empty()) {
            read.push_back(takeCodePoint(text));
        }
        EXPECT_EQ(read, c.codePoints) << c.text;
    }
    // Beyond Latin-1: the missing glyph's '?', once for the whole character.
    EXPECT_EQ(drawn("\xE2\x82\xAC"), drawn("?"));
    EXPECT_EQ(textWidth("Zo\xC3\xAB"), textWidth("Zoe"));
}

}  // namespace
}  // namespace tarblaze
