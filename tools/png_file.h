#pragma once
// Writes 32-bit FrameBuffer pixels (0xAARRGGBB, top row first) as a PNG file, for
// pictures of the game in the documentation and the native game's icons: filtered rows
// and our own deflate, the same bytes on every run.

#include <cstdint>
#include <span>
#include <string>

namespace tarblaze {

enum class PngAlpha { dropped, kept };

// RGB, or RGBA with the pixels' top byte as their opacity.
bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
              PngAlpha alpha = PngAlpha::dropped);

}  // namespace tarblaze
