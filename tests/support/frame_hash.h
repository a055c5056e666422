#pragma once
// One number for a whole frame, so that whole games can be pinned tick by tick and two
// front ends' frames compared.

#include <cstdint>
#include <span>

#include "app/fnv_hash.h"

namespace tarblaze::test {

inline uint64_t frameHash(std::span<const uint32_t> pixels) {
    FnvHash hash;
    hash.add32(pixels);
    return hash.value();
}

}  // namespace tarblaze::test
