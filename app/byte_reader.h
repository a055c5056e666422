#pragma once
// Reads little-endian values from a byte span and can never run past its end: a read
// beyond it yields 0 and marks the reader as overrun, so a parser checks once at the
// end instead of before every field.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarblaze {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }
    size_t position() const { return position_; }
    bool overrun() const { return overrun_; }
    size_t remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

    // Moves to an absolute offset; an offset past the end marks the overrun.
    void seek(size_t offset) {
        position_ = offset;
        if (offset > bytes_.size()) {
            overrun_ = true;
        }
    }
    void skip(size_t count) { seek(count > remaining() ? bytes_.size() + 1 : position_ + count); }

    uint8_t u8() { return static_cast<uint8_t>(read(1)); }
    uint16_t u16() { return static_cast<uint16_t>(read(2)); }
    uint32_t u32() { return static_cast<uint32_t>(read(4)); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    // The next count bytes, or an empty span (and the overrun) when fewer are left.
    std::span<const uint8_t> bytes(size_t count) {
        if (count > remaining()) {
            overrun_ = true;
            position_ = bytes_.size();
            return {};
        }
        std::span<const uint8_t> part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

  private:
    uint64_t read(size_t count) {
        if (count > remaining()) {
            overrun_ = true;
            position_ = bytes_.size();
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            value |= uint64_t{bytes_[position_ + i]} << (8 * i);
        }
        position_ += count;
        return value;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool overrun_ = false;
};

}  // namespace tarblaze
