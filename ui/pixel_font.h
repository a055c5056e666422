#pragma once
// A 5 by 7 pixel font with two rows for descenders: the lettering of the generated
// pictures and the native game's own texts.

#include <array>
#include <string_view>

namespace tarblaze {

inline constexpr int glyphRows = 9;  // 7 above the baseline, 2 below
// Every character of fixed-pitch text takes this many columns.
inline constexpr int fixedAdvance = 6;

struct PixelGlyph {
    char ch;
    std::array<const char*, glyphRows> rows;  // '#' is ink, every row as wide as the glyph
};

// The glyph of a character; '?' for one the font does not have.
const PixelGlyph& pixelGlyph(char ch);
int glyphWidth(const PixelGlyph& glyph);

// The glyph of a code point: ASCII, and Latin-1's letters and a few of its signs (the
// accented letters built from their base letter and the accent); '?' for the others.
const PixelGlyph& codePointGlyph(char32_t codePoint);

// The next code point of UTF-8 text, taken off its front; a byte that starts no whole,
// shortest sequence is one U+FFFD. Empty text gives 0.
char32_t takeCodePoint(std::string_view& text);

}  // namespace tarblaze
