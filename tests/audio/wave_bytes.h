/*
 * Lays out a RIFF wave file in a byte vector, with the header fields taken from a WaveHeader and
 * the numbers stored low byte first. The two size offsets let a caller overwrite those fields
 * afterwards.
 */
#pragma once
// Builds wave files in memory for the tests: the 44-byte header of the shipped files
// followed by the given samples.

#include <cstdint>
#include <vector>

namespace tarblaze {

// The fields are written as given, even if they contradict each other; the samples take two bytes
// each whatever bits says.
struct WaveHeader {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint16_t blockAlign = 0;  // 0: channels * 2
};

// Overwrites two existing bytes and drops the upper half of value: 22050, or 0x5622, is stored as
// 22 56.
inline void putU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    putU16(bytes, offset, value & 0xFFFF);
    putU16(bytes, offset + 2, value >> 16);
}

// Offsets in the 44-byte header.
inline constexpr size_t fmtSizeOffset = 16;
inline constexpr size_t dataSizeOffset = 40;
inline constexpr size_t headerBytes = 44;

inline std::vector<uint8_t> waveBytes(const WaveHeader& header,
                                      const std::vector<int16_t>& samples) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // Zero means "work it out", so a file with a real zero here must be patched afterwards.
    uint16_t blockAlign = header.blockAlign != 0 ? header.blockAlign : header.channels * 2;
    std::vector<uint8_t> bytes(headerBytes + dataBytes);
    const char* tags = "RIFF....WAVEfmt ";
    for (int i = 0; i < 16; ++i) {
        bytes[i] = static_cast<uint8_t>(tags[i]);
    }
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36 plus the data.
    putU32(bytes, 4, 36 + dataBytes);
    putU32(bytes, fmtSizeOffset, 16);
    putU16(bytes, 20, header.tag);
    putU16(bytes, 22, header.channels);
    putU32(bytes, 24, header.rate);
    putU32(bytes, 28, header.rate * blockAlign);
    putU16(bytes, 32, blockAlign);
    putU16(bytes, 34, header.bits);
    bytes[36] = 'd';
    bytes[37] = 'a';
    bytes[38] = 't';
    bytes[39] = 'a';
    putU32(bytes, dataSizeOffset, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        putU16(bytes, headerBytes + 2 * i, static_cast<uint16_t>(samples[i]));
    }
    return bytes;
}

}  // namespace tarblaze
