#pragma once
// CRC-32 with the reflected polynomial 0xEDB88320, the check of PNG chunks and of
// the native game's replay files.

#include <cstdint>
#include <span>

namespace tarblaze {

uint32_t crc32(std::span<const uint8_t> bytes);

}  // namespace tarblaze
