#pragma once
// The road of the day: every player of a day gets the same seed, which nobody can tell
// before the day comes without the server's secret, so a table ranks how well a road is
// driven rather than who found the easiest one.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarblaze::scores {

using Clock = std::chrono::system_clock;

// The day (UTC) as "YYYY-MM-DD".
std::string dayOf(Clock::time_point when);
// The moment as "YYYY-MM-DDTHH:MM:SSZ".
std::string timestampOf(Clock::time_point when);
// True for a well-formed "YYYY-MM-DD" of a real day.
bool isDay(std::string_view day);

// The seed of the day: the first four bytes of HMAC-SHA-256(secret, day).
uint32_t seedOfDay(std::string_view secret, std::string_view day);

// Which day's table a game of this seed belongs to at this moment: today's, or
// yesterday's while the grace after midnight lasts; empty for any other seed. A fixed
// seed (events, tests) is every day's.
struct DaySeeds {
    std::string secret;
    std::optional<uint32_t> fixedSeed;
    std::chrono::minutes grace{60};

    uint32_t seedOf(std::string_view day) const;
    std::optional<std::string> dayForSeed(uint32_t seed, Clock::time_point now) const;
};

}  // namespace tarblaze::scores
