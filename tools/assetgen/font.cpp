/*
 * Turns text into coloured, outlined lettering on magenta. Glyphs are first set into a small mask,
 * which is enlarged in smoothing steps, padded and grown into an outline. Only then is colour
 * applied, row by row, so the gradient and outline are not scaled with the letters.
 */
#include "font.h"

#include "ui/pixel_font.h"

namespace assetgen {

namespace {

using tarblaze::glyphWidth;
using tarblaze::PixelGlyph;

int advance(char ch, Pitch pitch) {
    return pitch == Pitch::fixed ? fixedAdvance : glyphWidth(tarblaze::pixelGlyph(ch)) + 1;
}

}  // namespace

int textWidth(std::string_view text, Pitch pitch) {
    int width = 0;
    for (char ch : text) {
        width += advance(ch, pitch);
    }
    // Drops the gap after the last glyph: widths 5 and 5 give 6 + 6 - 1 = 11. Empty text stays at
    // 0.
    return width > 0 ? width - 1 : 0;
}

Mask textMask(std::string_view text, Pitch pitch) {
    Mask mask(textWidth(text, pitch) + 2, glyphRows + 2);
    int x = 1;
    for (char ch : text) {
        const PixelGlyph& g = tarblaze::pixelGlyph(ch);
        // Narrow glyphs sit in the middle of a fixed-pitch cell.
        const int inset = pitch == Pitch::fixed ? (fixedAdvance - 1 - glyphWidth(g)) / 2 : 0;
        for (int row = 0; row < glyphRows; ++row) {
            // Rows end at their terminator, so glyphs of different widths need no separate length
            // here.
            for (int col = 0; g.rows[row][col] != '\0'; ++col) {
                if (g.rows[row][col] == '#') {
                    mask.set(x + inset + col, 1 + row);
                }
            }
        }
        x += advance(ch, pitch);
    }
    return mask;
}

Canvas renderText(std::string_view text, const Lettering& style) {
    Mask ink = textMask(text, style.pitch);
    int scale = 1;
    for (int step : style.scaleSteps) {
        // Steps must be 2 or 3: any value but 3 doubles the mask, while scale is multiplied by the
        // value itself.
        ink = step == 3 ? ink.smoothTriple() : ink.smoothDouble();
        scale *= step;
    }
    // Room for the outline on every side.
    const int pad = style.outline;
    // Padding comes before growing because a mask drops pixels set outside it, which would clip
    // the outline.
    Mask padded(ink.width() + 2 * pad, ink.height() + 2 * pad);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (ink.at(x, y)) {
                padded.set(x + pad, y + pad);
            }
        }
    }
    const Mask edge = padded.grown(style.outline);
    // The gradient spans the capital height, so descenders take the bottom colour.
    const double capTop = pad + scale, capHeight = 7.0 * scale;
    Canvas out(padded.width(), padded.height(), magenta);
    for (int y = 0; y < out.height(); ++y) {
        const Rgb fill = mix(style.top, style.bottom, (y - capTop) / capHeight);
        for (int x = 0; x < out.width(); ++x) {
            // The grown mask also covers the letters, so the ink is tested first.
            if (padded.at(x, y)) {
                out.set(x, y, fill);
            } else if (style.outline > 0 && edge.at(x, y)) {
                out.set(x, y, style.edge);
            }
        }
    }
    return out;
}

}  // namespace assetgen
