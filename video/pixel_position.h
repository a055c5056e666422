#pragma once

#include <cstdint>

namespace tarblaze {

// Rounds a drawing coordinate half away from zero. Values far outside any FrameBuffer,
// NaN among them, are pinned to a distant pixel, so callers can add sizes in 64 bits and
// simply find nothing visible.
inline int64_t pixelPosition(float value) {
    constexpr double farAway = 1e9;
    const double exact = value;  // a float plus 0.5 is exact in double
    if (!(exact > -farAway)) {
        return static_cast<int64_t>(-farAway);
    }
    if (exact > farAway) {
        return static_cast<int64_t>(farAway);
    }
    return static_cast<int64_t>(exact > 0 ? exact + 0.5 : exact - 0.5);
}

}  // namespace tarblaze
