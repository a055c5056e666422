#include "audio/plug_mm/format_order.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace tarblaze {

// For the messages: found by argument-dependent lookup, so outside the unnamed namespace.
std::ostream& operator<<(std::ostream& out, const WaveFormat& f) {
    return out << f.rate << " Hz " << f.bits << " bits " << f.channels << " ch";
}

namespace {

using Attempt = std::pair<uint32_t, WaveFormat>;

// Devices that open only the formats the test lets them; every attempt is recorded.
struct Devices {
    uint32_t count;
    std::vector<Attempt> accepted;
    std::vector<Attempt> tried;

    std::optional<WaveFormat> open(int32_t device, WaveFormat asked) {
        return openFirstFormat(device, count, asked, [this](uint32_t d, WaveFormat format) {
            tried.emplace_back(d, format);
            for (const Attempt& a : accepted) {
                if (a.first == d && a.second == format) {
                    return true;
                }
            }
            return false;
        });
    }
};

constexpr WaveFormat asked{48000, 16, 2};
constexpr WaveFormat unusual{32000, 16, 2};  // none of the fallbacks
// After the format asked for, as the plug-in's contract lists them.
const std::vector<WaveFormat> fallbacks = {{44100, 16, 2}, {48000, 16, 2}, {22050, 16, 2},
                                           {44100, 16, 1}, {48000, 16, 1}, {22050, 16, 1},
                                           {11025, 16, 2}, {11025, 16, 1}};

// With device -1, each format is asked of every device in turn before the next format.
std::vector<Attempt> everyDeviceFor(const std::vector<WaveFormat>& formats, uint32_t devices) {
    std::vector<Attempt> attempts;
    for (const WaveFormat& format : formats) {
        for (uint32_t d = 0; d < devices; ++d) {
            attempts.emplace_back(d, format);
        }
    }
    return attempts;
}

// Whichever single fallback the devices accept, the formats before it were tried first,
// in the contract's order, on every device.
TEST(FormatOrder, FallbacksAreTriedInTheirOrderOnEveryDevice) {
    for (size_t k = 0; k < fallbacks.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "only " << fallbacks[k] << " opens, on device 1");
        Devices devices{2, {{1, fallbacks[k]}}, {}};
        EXPECT_EQ(devices.open(-1, unusual), std::optional<WaveFormat>(fallbacks[k]));
        std::vector<WaveFormat> formats = {unusual};
        formats.insert(formats.end(), fallbacks.begin(), fallbacks.begin() + k + 1);
        EXPECT_EQ(devices.tried, everyDeviceFor(formats, 2));
    }
}

TEST(FormatOrder, TheFormatAskedForComesFirstAndTheFirstDeviceThatTakesItWins) {
    Devices devices{3, {{1, asked}, {2, asked}, {0, fallbacks[0]}}, {}};
    EXPECT_EQ(devices.open(-1, asked), std::optional<WaveFormat>(asked));
    EXPECT_EQ(devices.tried, (std::vector<Attempt>{{0, asked}, {1, asked}}));
}

TEST(FormatOrder, ANamedDeviceIsTheOnlyOneAsked) {
    Devices devices{3, {{0, fallbacks[2]}, {2, fallbacks[3]}}, {}};
    EXPECT_EQ(devices.open(2, asked), std::optional<WaveFormat>(fallbacks[3]));
    std::vector<Attempt> expected = {{2, asked}};
    for (size_t k = 0; k <= 3; ++k) {
        expected.emplace_back(2, fallbacks[k]);
    }
    EXPECT_EQ(devices.tried, expected);
}

TEST(FormatOrder, NothingOpensAfterEveryFormatOnEveryDevice) {
    Devices devices{2, {{0, {8000, 16, 2}}}, {}};
    EXPECT_EQ(devices.open(-1, asked), std::nullopt);
    std::vector<WaveFormat> formats = {asked};
    formats.insert(formats.end(), fallbacks.begin(), fallbacks.end());
    EXPECT_EQ(devices.tried, everyDeviceFor(formats, 2));
}

}  // namespace
}  // namespace tarblaze
