#pragma once
// The order in which the output plug-in asks the wave-out devices for a format: the
// format asked for first, on the device named or on every device in the system's
// order, then each fallback format the same way. The first that opens is kept.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace tarblaze {

struct WaveFormat {
    int32_t rate;
    int32_t bits;
    int32_t channels;

    bool operator==(const WaveFormat&) const = default;
};

// Tried in this order when no device accepts the format asked for.
inline constexpr WaveFormat fallbackFormats[] = {{44100, 16, 2}, {48000, 16, 2}, {22050, 16, 2},
                                                 {44100, 16, 1}, {48000, 16, 1}, {22050, 16, 1},
                                                 {11025, 16, 2}, {11025, 16, 1}};

// tryOpen(device number, format) opens the device with the format or answers false.
// device below 0: any device. The format that opened, if any.
template <typename TryOpen>
std::optional<WaveFormat> openFirstFormat(int32_t device, uint32_t devices, WaveFormat asked,
                                          TryOpen tryOpen) {
    WaveFormat candidates[1 + std::size(fallbackFormats)] = {asked};
    std::copy(std::begin(fallbackFormats), std::end(fallbackFormats), candidates + 1);
    for (const WaveFormat& candidate : candidates) {
        if (device >= 0) {
            if (tryOpen(static_cast<uint32_t>(device), candidate)) {
                return candidate;
            }
            continue;
        }
        for (uint32_t d = 0; d < devices; ++d) {
            if (tryOpen(d, candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tarblaze
