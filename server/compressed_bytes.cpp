/*
 * Wraps zlib's one-shot calls: one function packs a byte block, the other unpacks it into a buffer
 * whose size the caller must already know.
 */
#include "server/compressed_bytes.h"

#include <zlib.h>

namespace tarblaze::scores {

std::vector<uint8_t> compressBytes(std::span<const uint8_t> bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        // A finished zlib stream has a header, so an empty result can only mean failure, even for
        // empty input.
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<uint8_t>> decompressBytes(std::span<const uint8_t> compressed,
                                                    size_t size) {
    std::vector<uint8_t> out(size);
    uLongf got = static_cast<uLongf>(size);
    // A stream that inflates to more than size bytes fails in zlib; a shorter one is caught by
    // comparing got.
    if (uncompress(out.data(), &got, compressed.data(), static_cast<uLong>(compressed.size())) !=
            Z_OK ||
        got != size) {
        return std::nullopt;
    }
    return out;
}

}  // namespace tarblaze::scores
