#pragma once
// Finds a line of the pixel font's text in a window's pixels, whatever its colour and
// the ground behind it: every ink pixel of the line one colour, no other pixel of its
// box that colour.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/pixel_canvas.h"

namespace tarblaze::test {

inline bool showsText(const std::vector<uint32_t>& pixels, int width, int height,
                      std::string_view text) {
    const int32_t textWide = textWidth(text);
    PixelCanvas ink(textWide, textLineHeight);
    drawText(ink, 0, 0, text, 0xFFFFFFFF);
    const auto inked = [&](int x, int y) { return ink.pixels[y * ink.width + x] == 0xFFFFFFFF; };
    int firstX = 0;
    int firstY = 0;
    while (firstY < ink.height && !inked(firstX, firstY)) {
        if (++firstX == ink.width) {
            firstX = 0;
            ++firstY;
        }
    }
    if (firstY == ink.height) {
        return false;  // nothing to find
    }
    for (int top = 0; top + ink.height <= height; ++top) {
        for (int left = 0; left + ink.width <= width; ++left) {
            const uint32_t colour =
                pixels[static_cast<size_t>(top + firstY) * width + left + firstX] & 0xFFFFFF;
            bool same = true;
            for (int y = 0; y < ink.height && same; ++y) {
                for (int x = 0; x < ink.width && same; ++x) {
                    const uint32_t shown =
                        pixels[static_cast<size_t>(top + y) * width + left + x] & 0xFFFFFF;
                    same = (shown == colour) == inked(x, y);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tarblaze::test
