#pragma once
// The 64-bit FNV-1a hash, fed byte by byte: the same value on every machine and
// compiler, for what is compared across builds (frames, a replay's final game).

#include <cstdint>
#include <span>

namespace tarblaze {

class FnvHash {
  public:
    // Each word least significant byte first, whatever the machine's order. One loop
    // for many words, so that hashing whole frames stays quick in unoptimised builds.
    void add32(std::span<const uint32_t> words) {
        for (uint32_t word : words) {
            for (int shift = 0; shift < 32; shift += 8) {
                value_ = (value_ ^ ((word >> shift) & 0xFFu)) * 0x100000001B3u;
            }
        }
    }
    void add32(uint32_t word) { add32({&word, 1}); }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xCBF29CE484222325u;
};

}  // namespace tarblaze
