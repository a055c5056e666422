/*
 * Builds a whole PNG file in memory from 32-bit pixels, then writes it out in one go. writePng
 * splits the pixels into colour bytes, filteredRows turns these into differences from their
 * neighbours, and zlibStream puts what deflate makes of them between a header and a checksum.
 * Inside deflate, MatchFinder looks for repeats and BitWriter packs the codes, and both need the
 * data taken strictly in order. putChunk frames the parts.
 */
#include "tools/png_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/crc32.h"

namespace tarblaze {

namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian, as PNG and zlib store their numbers: 250 becomes 00 00 00 FA.
void putBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // 65521 is the largest prime below 65536, so both sums fit into 16 bits; reducing at every
        // byte rules out overflow.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The length counts the body alone, but the CRC covers the type as well, hence typeStart. The
// array's fifth char is the closing zero, which is not written.
void putChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
    putBig32(out, static_cast<uint32_t>(body.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBig32(out, crc32(std::span(out).subspan(typeStart)));
}

// --- Row filters: each row takes the filter whose bytes, read as signed, sum smallest,
// which turns the pictures' flat areas and gradients into runs the matcher finds.

uint8_t paeth(int left, int up, int upLeft) {
    // Picks the neighbour closest to this estimate: for 10, 20, 10 it is 20, so up wins. Ties go
    // to left, then up; the reader makes the same choice, so the order is part of the format.
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<uint8_t>(left);
    }
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The rows, each led by its filter type, as the zlib stream holds them.
Bytes filteredRows(const Bytes& pixels, size_t rowBytes, size_t pixelBytes) {
    const size_t rows = pixels.size() / rowBytes;
    // PNG takes the row above the first one as zeros.
    const Bytes noRow(rowBytes, 0);
    Bytes out, candidate(rowBytes), best(rowBytes);
    out.reserve(rows * (rowBytes + 1));
    for (size_t y = 0; y < rows; ++y) {
        const uint8_t* row = pixels.data() + y * rowBytes;
        const uint8_t* above = y > 0 ? row - rowBytes : noRow.data();
        uint64_t bestCost = UINT64_MAX;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type <= 4; ++type) {
            uint64_t cost = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                // The same channel one pixel back, not the byte before. Predictions use unfiltered
                // bytes, which the reader has restored by the time it needs them.
                const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
                const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
                const int up = above[i];
                const int predicted = type == 1   ? left
                                      : type == 2 ? up
                                      : type == 3 ? (left + up) / 2
                                      : type == 4 ? paeth(left, up, upLeft)
                                                  : 0;
                // Wraps modulo 256: 5 - 10 is stored as 251, which reads as -5 when signed and so
                // costs 5.
                candidate[i] = static_cast<uint8_t>(row[i] - predicted);
                cost += static_cast<uint64_t>(std::abs(static_cast<int8_t>(candidate[i])));
            }
            // A tie keeps the lower type. After the swap candidate holds old bytes, which the next
            // type overwrites in full.
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(candidate);
            }
        }
        out.push_back(bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// --- Deflate (RFC 1951): one block of the fixed Huffman codes over LZ77 matches found
// through hash chains. The pictures are flat colours, so matches do nearly all the work
// and the fixed codes cost little against built ones; no library is needed.

class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // Plain fields go least significant bit first.
    void put(uint32_t value, int count) {
        // Fewer than 8 bits are pending on entry and no call adds more than 13, so 32 bits are
        // enough. A value with bits set above count would spoil the next field.
        bits_ |= value << pending_;
        pending_ += count;
        for (; pending_ >= 8; pending_ -= 8) {
            out_.push_back(static_cast<uint8_t>(bits_));
            bits_ >>= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void putCode(uint32_t code, int count) {
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) {
            // Turns the code round, so that put() sends its top bit first: 110 becomes 011.
            reversed = reversed << 1 | (code >> i & 1);
        }
        put(reversed, count);
    }
    // Pads the last byte with zero bits; without this the last codes could be missing from the
    // output.
    void flush() {
        if (pending_ > 0) {
            out_.push_back(static_cast<uint8_t>(bits_));
        }
        bits_ = 0;
        pending_ = 0;
    }

  private:
    Bytes& out_;
    uint32_t bits_ = 0;
    int pending_ = 0;
};

// Symbol 257 + i stands for lengthBase[i] plus a number of lengthExtra[i] bits. Length 258 could
// also be 227 + 31, but codeOf finds the last entry, which needs no extra bits.
constexpr std::array<uint16_t, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> distanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bytes from 144 on cost 9 bits, the others 8: byte 200 is sent as 0x190 + 56 = 0x1C8.
void putSymbol(BitWriter& out, int symbol) {
    if (symbol < 144) {
        out.putCode(static_cast<uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        out.putCode(static_cast<uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        out.putCode(static_cast<uint32_t>(symbol - 256), 7);
    } else {
        out.putCode(static_cast<uint32_t>(0xC0 + symbol - 280), 8);
    }
}

// The index of the last base at or below value.
template <size_t N>
size_t codeOf(const std::array<uint16_t, N>& bases, size_t value) {
    // A value below bases[0] would wrap round to a huge index; matches are at least 3 long and 1
    // away, so that does not occur.
    return static_cast<size_t>(std::upper_bound(bases.begin(), bases.end(), value) -
                               bases.begin()) -
           1;
}

// Length 20 has index 12 (base 19): symbol 269, then 1 in 2 bits. Distance 1000 has code 19 (base
// 769), then 231 in 8 bits.
void putMatch(BitWriter& out, size_t length, size_t distance) {
    const size_t lengthCode = codeOf(lengthBase, length);
    putSymbol(out, static_cast<int>(257 + lengthCode));
    out.put(static_cast<uint32_t>(length - lengthBase[lengthCode]), lengthExtra[lengthCode]);
    const size_t distanceCode = codeOf(distanceBase, distance);
    out.putCode(static_cast<uint32_t>(distanceCode), 5);
    out.put(static_cast<uint32_t>(distance - distanceBase[distanceCode]),
            distanceExtra[distanceCode]);
}

struct Match {
    size_t length = 0, distance = 0;
};

// The earlier places of each three bytes' hash, newest first, within deflate's window.
class MatchFinder {
  public:
    explicit MatchFinder(const Bytes& data)
        : data_(data), head_(hashSize, none), previous_(window, none) {}

    void insert(size_t at) {
        if (at + minMatch > data_.size()) {
            return;
        }
        const size_t h = hash(at);
        // previous_ is a ring whose slots are reused 32768 positions later. Insert in rising order
        // without gaps, or old links get mixed into the chains.
        previous_[at % window] = head_[h];
        head_[h] = at;
    }

    // The longest earlier match at `at`, the nearest of equal ones; `at` not yet inserted.
    Match longestAt(size_t at) const {
        Match best;
        if (at + minMatch > data_.size()) {
            return best;
        }
        const size_t limit = std::min(maxMatch, data_.size() - at);
        size_t candidate = head_[hash(at)];
        // Looking at no more than 256 candidates bounds the time on flat pictures, so the result
        // is the longest among those. A candidate exactly 32768 back still has its link, because
        // its slot is overwritten only when `at` itself is inserted.
        for (int steps = 0; candidate != none && at - candidate <= window && steps < maxChain;
             ++steps) {
            size_t length = 0;
            // A match may run past `at` into the bytes it produces, so distance 1 repeats a single
            // byte.
            while (length < limit && data_[candidate + length] == data_[at + length]) {
                ++length;
            }
            if (length > best.length) {
                best = {length, at - candidate};
                if (length == limit) {
                    break;
                }
            }
            candidate = previous_[candidate % window];
        }
        // Different bytes can share a hash, so a candidate may match fewer than three.
        return best.length >= minMatch ? best : Match{};
    }

    static constexpr size_t minMatch = 3, maxMatch = 258;

  private:
    static constexpr size_t window = 32768, hashSize = 1 << 15, none = SIZE_MAX;
    static constexpr int maxChain = 256;

    size_t hash(size_t at) const {
        return (static_cast<size_t>(data_[at]) << 10 ^ static_cast<size_t>(data_[at + 1]) << 5 ^
                data_[at + 2]) &
               (hashSize - 1);
    }

    const Bytes& data_;
    std::vector<size_t> head_, previous_;
};

Bytes deflate(const Bytes& data) {
    Bytes out;
    BitWriter bits(out);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // of the fixed codes
    MatchFinder finder(data);
    size_t at = 0;
    while (at < data.size()) {
        const Match here = finder.longestAt(at);
        // Done between the two searches, so that the second can find distance 1. Five equal bytes
        // give a literal, then at position 1 a match of length 4, which the 3 bytes left at
        // position 2 cannot beat.
        finder.insert(at);
        // A longer match one byte on is worth a literal first.
        if (here.length == 0 || finder.longestAt(at + 1).length > here.length) {
            putSymbol(bits, data[at]);
            ++at;
            continue;
        }
        putMatch(bits, here.length, here.distance);
        // Starts at 1 because `at` is already in. The bytes a match covers are inserted too, so
        // that later matches can begin there.
        for (size_t i = 1; i < here.length; ++i) {
            finder.insert(at + i);
        }
        at += here.length;
    }
    putSymbol(bits, 256);  // the end of the block
    bits.flush();
    return out;
}

Bytes zlibStream(const Bytes& raw) {
    Bytes out = {0x78, 0xDA};  // deflate, 32 KB window, the best compression
    const Bytes compressed = deflate(raw);
    out.insert(out.end(), compressed.begin(), compressed.end());
    // Taken over the uncompressed bytes, so the reader can check what it inflated.
    putBig32(out, adler32(raw));
    return out;
}

}  // namespace

bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
              PngAlpha alpha) {
    // More pixels than needed are accepted and the rest ignored. The cast makes the product a
    // size_t, so it does not overflow int.
    if (width < 1 || height < 1 || pixels.size() < static_cast<size_t>(width) * height) {
        return false;
    }
    const bool withAlpha = alpha == PngAlpha::kept;
    const size_t pixelBytes = withAlpha ? 4 : 3;
    Bytes samples;
    samples.reserve(static_cast<size_t>(width) * height * pixelBytes);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const uint32_t p = pixels[i];
        samples.push_back(static_cast<uint8_t>(p >> 16));
        samples.push_back(static_cast<uint8_t>(p >> 8));
        samples.push_back(static_cast<uint8_t>(p));
        if (withAlpha) {
            samples.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    Bytes header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace
    header.insert(header.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(
        file, "IDAT",
        zlibStream(filteredRows(samples, static_cast<size_t>(width) * pixelBytes, pixelBytes)));
    putChunk(file, "IEND", {});

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the file is closed even after a short write; it also flushes, so
    // it can fail where fwrite did not.
    return std::fclose(out) == 0 && written;
}

}  // namespace tarblaze
