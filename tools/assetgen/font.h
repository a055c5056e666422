#pragma once
// A 5 by 7 pixel font with two rows for descenders, drawn into masks and scaled up for
// the lettering of the overlays, the poster and the congratulation picture (the glyphs
// themselves are the game's, in ui/pixel_font.h).

#include <string_view>
#include <vector>

#include "canvas.h"
#include "ui/pixel_font.h"

namespace assetgen {

using tarblaze::fixedAdvance;
using tarblaze::glyphRows;

enum class Pitch { proportional, fixed };

int textWidth(std::string_view text, Pitch pitch);
// The text in font pixels, one column of margin kept free around it.
Mask textMask(std::string_view text, Pitch pitch);

// Lettering filled with a top-to-bottom gradient over a dark outline, on magenta. The
// font pixels are enlarged by each factor of `scaleSteps` in turn (2 or 3), smoothing
// the slopes each time; the total scale is their product.
struct Lettering {
    std::vector<int> scaleSteps{2, 2};
    int outline = 2;
    Rgb top, bottom, edge{16, 8, 24};
    Pitch pitch = Pitch::proportional;
};
Canvas renderText(std::string_view text, const Lettering& style);

}  // namespace assetgen
