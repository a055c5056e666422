#pragma once
// Replays stored compressed (zlib): their tick bytes repeat a few inputs for long runs.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarblaze::scores {

std::vector<uint8_t> compressBytes(std::span<const uint8_t> bytes);
// The bytes again, when they inflate to exactly size bytes; else empty.
std::optional<std::vector<uint8_t>> decompressBytes(std::span<const uint8_t> compressed,
                                                    size_t size);

}  // namespace tarblaze::scores
