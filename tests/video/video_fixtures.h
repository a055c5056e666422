#pragma once
// Small pictures made by the tests themselves: Images filled from bitmap files built in
// memory, and a look at the FrameBuffer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bitmap_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "video/renderer.h"

namespace tarblaze::test {

// A new Image filled from a 24-bit bitmap of the same size.
OwnedImage imageOf(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

std::vector<uint32_t> frame();
void fillFrame(const std::vector<uint32_t>& pixels);

}  // namespace tarblaze::test
