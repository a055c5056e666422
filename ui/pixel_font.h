#pragma once
// A 5 by 7 pixel font with two rows for descenders: the lettering of the generated
// pictures and the native game's own texts.

#include <array>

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

}  // namespace tarblaze
