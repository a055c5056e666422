#pragma once
// The added games' window picture before it reaches the screen: 32-bit pixels in the
// renderer's byte order (video/pixel_layout.h: 0xAARRGGBB, but a canvas's RGBA bytes in
// the browser's build), rows top to bottom, with rectangles and lines of the pixel font
// drawn in; colours are given as 0xAARRGGBB.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarblaze {

inline constexpr int32_t textLineHeight = 10;
enum class Pitch { proportional, fixed };

struct PixelCanvas {
    PixelCanvas(int32_t width, int32_t height);

    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

// Everything drawn is clipped to the canvas.
void fillRect(PixelCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour);
// Every pixel of the rectangle at a quarter of its brightness.
void darkenRect(PixelCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height);
// One line of text with its top-left corner at (x, y); carriage returns and line feeds
// are not drawn. Returns the x just past it.
int32_t drawText(PixelCanvas& canvas, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                 Pitch pitch = Pitch::proportional);
int32_t textWidth(std::string_view text);
// Splits text at its line feeds (a carriage return before one is dropped).
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace tarblaze
