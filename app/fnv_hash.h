#pragma once
// The 64-bit FNV-1a hash, fed byte by byte: the same value on every machine and
// compiler, for what is compared across builds (frames, a replay's final game).

#include <cstdint>

namespace tarblaze {

class FnvHash {
  public:
    void addByte(uint8_t byte) { value_ = (value_ ^ byte) * 0x100000001B3u; }
    // Least significant byte first, whatever the machine's order.
    void add32(uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            addByte(static_cast<uint8_t>(word >> shift));
        }
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xCBF29CE484222325u;
};

}  // namespace tarblaze
