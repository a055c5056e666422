// The road of the day: the day's seed from the server's secret, and the grace after
// midnight for a game started the day before.

#include <gtest/gtest.h>

#include "server/day_seed.h"

namespace tarblaze::scores {
namespace {

using namespace std::chrono;

// The hour and minute are added as durations, not checked as clock fields, so hour 24 runs over
// into the next day: at(2027, 1, 4, 24, 0) is midnight of 5 January.
Clock::time_point at(int year, unsigned month, unsigned day, int hour, int minute) {
    return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month),
                                   std::chrono::day(day))) +
           hours(hour) + minutes(minute);
}

TEST(DaySeed, DaysAndTimesAreWrittenInUtc) {
    EXPECT_EQ(dayOf(at(2027, 1, 4, 23, 59)), "2027-01-04");
    EXPECT_EQ(dayOf(at(2027, 1, 4, 24, 0)), "2027-01-05");
    EXPECT_EQ(timestampOf(at(2024, 2, 29, 7, 5) + seconds(9)), "2024-02-29T07:05:09Z");
    EXPECT_TRUE(isDay("2024-02-29"));
    // Each of these breaks one rule: a leap day in a common year, month 13, a missing digit, a
    // trailing character, no dashes, month 00, and a sign that keeps the length right.
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "2024-01-01x", "", "20240101",
                            "2024-00-10", "+024-01-01"}) {
        EXPECT_FALSE(isDay(bad)) << bad;
    }
}

// HMAC-SHA-256 with the key "Jefe" (RFC 4231, test case 2) begins 5b dc c1 46.
TEST(DaySeed, TheSeedIsTheKeyedHashOfTheDay) {
    // The digest's first four bytes are read with the lowest first: 5b dc c1 46 becomes
    // 0x46C1DC5B.
    EXPECT_EQ(seedOfDay("Jefe", "what do ya want for nothing?"), 0x46C1DC5Bu);
    EXPECT_NE(seedOfDay("secret", "2027-01-04"), seedOfDay("secret", "2027-01-05"));
    EXPECT_NE(seedOfDay("secret", "2027-01-04"), seedOfDay("other", "2027-01-04"));
}

TEST(DaySeed, YesterdaysRoadIsTakenForTheGraceAfterMidnightOnly) {
    const DaySeeds seeds{"secret", std::nullopt, minutes(60)};
    const uint32_t yesterday = seeds.seedOf("2027-01-03");
    const uint32_t today = seeds.seedOf("2027-01-04");
    EXPECT_EQ(seeds.dayForSeed(today, at(2027, 1, 4, 0, 10)), "2027-01-04");
    EXPECT_EQ(seeds.dayForSeed(yesterday, at(2027, 1, 4, 0, 10)), "2027-01-03");
    EXPECT_EQ(seeds.dayForSeed(yesterday, at(2027, 1, 4, 0, 59)), "2027-01-03");
    // The end of the grace is exclusive: 00:59 is still inside the 60 minutes, 01:00 is not.
    EXPECT_EQ(seeds.dayForSeed(yesterday, at(2027, 1, 4, 1, 0)), std::nullopt);
    EXPECT_EQ(seeds.dayForSeed(seeds.seedOf("2027-01-02"), at(2027, 1, 4, 0, 10)), std::nullopt);
    // The grace reaches only backwards: ten minutes before midnight the next day's road is still
    // refused.
    EXPECT_EQ(seeds.dayForSeed(seeds.seedOf("2027-01-05"), at(2027, 1, 4, 23, 50)), std::nullopt);
}

TEST(DaySeed, AFixedSeedIsEveryDaysRoad) {
    const DaySeeds seeds{"secret", 77u, minutes(60)};
    EXPECT_EQ(seeds.seedOf("2027-01-04"), 77u);
    // With a fixed seed, today and yesterday share 77 and both would match at 00:10; the answer
    // must be today.
    EXPECT_EQ(seeds.dayForSeed(77, at(2027, 1, 4, 0, 10)), "2027-01-04");
    EXPECT_EQ(seeds.dayForSeed(78, at(2027, 1, 4, 12, 0)), std::nullopt);
}

}  // namespace
}  // namespace tarblaze::scores
