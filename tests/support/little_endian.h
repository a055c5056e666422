#pragma once
// Little-endian fields written into and read from byte buffers, for the tests and the
// tools that build picture and wave files by hand. Offsets past the end throw.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarblaze::test {

inline void putLe16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    bytes.at(offset) = static_cast<uint8_t>(value);
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

inline void putLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    putLe16(bytes, offset, value & 0xFFFF);
    putLe16(bytes, offset + 2, value >> 16);
}

inline uint32_t getLe32(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
           uint32_t{bytes.at(offset + 3)} << 24;
}

}  // namespace tarblaze::test
