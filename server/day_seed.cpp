/*
 * Turns moments into UTC day names, and day names into 32-bit seeds keyed by a secret. The day's
 * text is the HMAC message, so its exact form matters: another spelling of the same day would give
 * another seed. DaySeeds goes the other way by computing the seeds of the candidate days and
 * comparing, since a seed cannot be turned back into a day.
 */
#include "server/day_seed.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>

namespace tarblaze::scores {

namespace {

std::chrono::year_month_day calendarDay(Clock::time_point when) {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(when));
}

}  // namespace

std::string dayOf(Clock::time_point when) {
    const std::chrono::year_month_day day = calendarDay(when);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string timestampOf(Clock::time_point when) {
    const auto midnight = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(when - midnight));
    char text[32];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02dZ", dayOf(when).c_str(),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

bool isDay(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') {
        return false;
    }
    int year = 0;
    unsigned month = 0;
    unsigned date = 0;
    // The digits are checked first because sscanf alone would also take signs and spaces, such as
    // "+123" for the year.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (day[i] < '0' || day[i] > '9') {
            return false;
        }
    }
    std::sscanf(std::string(day).c_str(), "%4d-%2u-%2u", &year, &month, &date);
    // ok() knows month lengths and leap years: "2023-02-29" has the right shape but is refused,
    // "2024-02-29" passes.
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(date))
        .ok();
}

uint32_t seedOfDay(std::string_view secret, std::string_view day) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(day.data()), day.size(), digest, &length);
    // The bytes are put together lowest first, whatever the machine's byte order: 01 02 03 04
    // gives 0x04030201.
    return uint32_t{digest[0]} | uint32_t{digest[1]} << 8 | uint32_t{digest[2]} << 16 |
           uint32_t{digest[3]} << 24;
}

uint32_t DaySeeds::seedOf(std::string_view day) const {
    return fixedSeed ? *fixedSeed : seedOfDay(secret, day);
}

std::optional<std::string> DaySeeds::dayForSeed(uint32_t seed, Clock::time_point now) const {
    const std::string today = dayOf(now);
    if (seed == seedOf(today)) {
        return today;
    }
    // With a grace of 60 minutes, yesterday's seed is still taken at 00:59:59 and refused from
    // 01:00:00 on. A fixed seed has already matched today above, so it never counts for yesterday.
    if (now - std::chrono::floor<std::chrono::days>(now) < grace) {
        const std::string yesterday = dayOf(now - std::chrono::days(1));
        if (seed == seedOf(yesterday)) {
            return yesterday;
        }
    }
    return std::nullopt;
}

}  // namespace tarblaze::scores
