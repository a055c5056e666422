/*
 * Draws filled rectangles, darkened rectangles and pixel-font text straight into a canvas's pixel
 * array, and measures and splits text for layout. The rectangle functions first cut their area to
 * the canvas and then walk plain row spans, while text is tested pixel by pixel as each glyph is
 * copied. Colours pass through framePixel once per call or row, so the array holds only pixels in
 * the renderer's order. Drawing and measuring decode UTF-8 the same way and skip the same line
 * breaks, which keeps their widths in step.
 */
#include "ui/pixel_canvas.h"

#include <algorithm>

#include "ui/pixel_font.h"
#include "video/pixel_layout.h"

namespace tarblaze {

PixelCanvas::PixelCanvas(int32_t pictureWidth, int32_t pictureHeight)
    : width(pictureWidth),
      height(pictureHeight),
      pixels(static_cast<size_t>(pictureWidth) * static_cast<size_t>(pictureHeight), 0xFF000000) {}

namespace {

struct Span {
    int32_t x0, y0, x1, y1;  // clipped, end exclusive
};

// Both ends are clamped separately, so a rectangle wholly outside gives an empty span: on a canvas
// 100 wide, x = -5 with width 20 gives 0 to 15, and x = 120 with width 10 gives 100 to 100. A
// negative size counts as 0.
Span clip(const PixelCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height) {
    return {std::clamp(x, 0, canvas.width), std::clamp(y, 0, canvas.height),
            std::clamp(x + std::max(width, 0), 0, canvas.width),
            std::clamp(y + std::max(height, 0), 0, canvas.height)};
}

// Line breaks take no room.
bool isDrawn(char32_t codePoint) {
    return codePoint != '\r' && codePoint != '\n';
}

}  // namespace

void fillRect(PixelCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour) {
    const Span span = clip(canvas, x, y, width, height);
    for (int32_t row = span.y0; row < span.y1; ++row) {
        uint32_t* line = canvas.pixels.data() + static_cast<size_t>(row) * canvas.width;
        std::fill(line + span.x0, line + span.x1, framePixel(colour));
    }
}

void darkenRect(PixelCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height) {
    const Span span = clip(canvas, x, y, width, height);
    for (int32_t row = span.y0; row < span.y1; ++row) {
        uint32_t* line = canvas.pixels.data() + static_cast<size_t>(row) * canvas.width;
        for (int32_t column = span.x0; column < span.x1; ++column) {
            // The mask drops the bits that the shift moves in from the neighbouring channel, and
            // alpha is set back to opaque: 0xFF804020 becomes 0xFF201008.
            line[column] = 0xFF000000 | (line[column] >> 2 & 0x003F3F3F);
        }
    }
}

int32_t drawText(PixelCanvas& canvas, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                 Pitch pitch) {
    const uint32_t pixel = framePixel(colour);
    while (!text.empty()) {
        const char32_t codePoint = takeCodePoint(text);
        if (!isDrawn(codePoint)) {
            continue;
        }
        const PixelGlyph& glyph = codePointGlyph(codePoint);
        const int32_t width = glyphWidth(glyph);
        // A narrow glyph sits in the middle of its fixed-pitch cell.
        const int32_t inset = pitch == Pitch::fixed ? (fixedAdvance - 1 - width) / 2 : 0;
        for (int32_t row = 0; row < glyphRows; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                const int32_t px = x + inset + column;
                const int32_t py = y + row;
                if (glyph.rows[row][column] == '#' && px >= 0 && py >= 0 && px < canvas.width &&
                    py < canvas.height) {
                    canvas.pixels[static_cast<size_t>(py) * canvas.width + px] = pixel;
                }
            }
        }
        x += pitch == Pitch::fixed ? fixedAdvance : width + 1;
    }
    return x;
}

// Measures proportional text without the blank column after the last glyph, so two glyphs 5 wide
// give 11, whereas drawText returns x + 12.
int32_t textWidth(std::string_view text) {
    int32_t width = 0;
    while (!text.empty()) {
        const char32_t codePoint = takeCodePoint(text);
        if (isDrawn(codePoint)) {
            width += glyphWidth(codePointGlyph(codePoint)) + 1;
        }
    }
    return width > 0 ? width - 1 : 0;
}

// The lines are views into the caller's text, which must outlive them. "a\r\n\nb" gives "a", ""
// and "b"; a final line feed adds no empty line, and empty text gives no lines.
std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace tarblaze
