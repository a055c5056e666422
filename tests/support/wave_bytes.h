#pragma once
// Builds wave files in memory for the tests and the fixture maker: the 44-byte header of
// the shipped files followed by the given samples.

#include <cstdint>
#include <vector>

#include "tests/support/little_endian.h"

namespace tarblaze::test {

struct WaveHeader {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint16_t blockAlign = 0;  // 0: channels * 2
};

// Offsets in the 44-byte header.
inline constexpr size_t fmtSizeOffset = 16;
inline constexpr size_t dataSizeOffset = 40;
inline constexpr size_t headerBytes = 44;

inline std::vector<uint8_t> waveBytes(const WaveHeader& header,
                                      const std::vector<int16_t>& samples) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    uint16_t blockAlign = header.blockAlign != 0 ? header.blockAlign : header.channels * 2;
    std::vector<uint8_t> bytes(headerBytes + dataBytes);
    const char* tags = "RIFF....WAVEfmt ";
    for (int i = 0; i < 16; ++i) {
        bytes[i] = static_cast<uint8_t>(tags[i]);
    }
    putLe32(bytes, 4, 36 + dataBytes);
    putLe32(bytes, fmtSizeOffset, 16);
    putLe16(bytes, 20, header.tag);
    putLe16(bytes, 22, header.channels);
    putLe32(bytes, 24, header.rate);
    putLe32(bytes, 28, header.rate * blockAlign);
    putLe16(bytes, 32, blockAlign);
    putLe16(bytes, 34, header.bits);
    bytes[36] = 'd';
    bytes[37] = 'a';
    bytes[38] = 't';
    bytes[39] = 'a';
    putLe32(bytes, dataSizeOffset, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        putLe16(bytes, headerBytes + 2 * i, static_cast<uint16_t>(samples[i]));
    }
    return bytes;
}

}  // namespace tarblaze::test
