#pragma once
// PCM wave files, converted once at load time to the mixer's output format so that
// mixing is only stepping, scaling and adding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarblaze {

// The format the output opened: 16-bit samples, 1 or 2 channels.
struct OutputFormat {
    int32_t rate;
    int32_t channels;
};

// The longest wave kept, in seconds of output: longer ones are refused like a missing
// file, so a header that claims a huge length cannot exhaust memory.
inline constexpr int64_t longestWaveSeconds = 180;

// The wave's samples at the output rate, interleaved in the output's channels and
// halved (headroom for mixing). Empty when the file is not a wave the mixer accepts:
// bad header, a format other than 16-bit PCM, no whole frame, too long, no memory.
std::vector<int16_t> convertWave(std::span<const uint8_t> file, OutputFormat format);

// Whether the wave's data ends before the length its header gives. convertWave plays
// what such a file holds; an edited file cut short was damaged on its way and is told.
bool isWaveCutShort(std::span<const uint8_t> file);

// A bigger file is not read at all: three minutes of 96 kHz 16-bit stereo fit.
inline constexpr size_t largestWaveFileBytes = size_t{64} << 20;

// convertWave of a whole file, which is refused whole when it is bigger than
// largestWaveFileBytes (a reader hands over one byte more to tell).
std::vector<int16_t> convertWaveFile(std::span<const uint8_t> file, OutputFormat format);

// Reads the whole file and converts it; empty when it cannot be read or is refused.
std::vector<int16_t> loadWaveFile(const char* path, OutputFormat format);

}  // namespace tarblaze
