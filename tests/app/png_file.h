#pragma once
// Writes 32-bit FrameBuffer pixels (0xAARRGGBB, top row first) as an RGB PNG file, for
// pictures of the game in the documentation. Stored (uncompressed) deflate blocks keep
// the encoder tiny; the file is as large as the pixels.

#include <cstdint>
#include <span>
#include <string>

namespace tarblaze {

bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height);

}  // namespace tarblaze
