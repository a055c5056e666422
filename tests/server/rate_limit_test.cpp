// The per-address limit of submissions: a minute's worth at once, then at the refill's
// pace; and a bounded table of addresses, whatever a flood of them does.

#include <gtest/gtest.h>

#include <string>

#include "server/rate_limit.h"

namespace tarblaze::scores {
namespace {

using namespace std::chrono;

TEST(RateLimit, AMinutesWorthAtOnceThenOneEachRefill) {
    RateLimit limit(6);  // one every 10 s
    const RateLimit::Clock::time_point start;
    for (int post = 0; post < 6; ++post) {
        EXPECT_TRUE(limit.allow("10.0.0.1", start)) << post;
    }
    EXPECT_FALSE(limit.allow("10.0.0.1", start));
    EXPECT_TRUE(limit.allow("10.0.0.2", start));  // each address its own
    EXPECT_FALSE(limit.allow("10.0.0.1", start + seconds(9)));
    EXPECT_TRUE(limit.allow("10.0.0.1", start + seconds(10)));
    EXPECT_FALSE(limit.allow("10.0.0.1", start + seconds(11)));
    // Refilled to a minute's worth at most, however long it waited.
    int allowed = 0;
    for (int post = 0; post < 20; ++post) {
        allowed += limit.allow("10.0.0.1", start + hours(5));
    }
    EXPECT_EQ(allowed, 6);
}

TEST(RateLimit, AFloodOfAddressesDoesNotGrowTheTableWithoutBound) {
    RateLimit limit(1);
    const RateLimit::Clock::time_point start;
    for (int address = 0; address < 100000; ++address) {
        ASSERT_TRUE(limit.allow(std::to_string(address), start));
    }
    // Every bucket is empty for the minute: a new address waits...
    EXPECT_FALSE(limit.allow("new", start + seconds(1)));
    // ...until the buckets have filled again and are forgotten.
    EXPECT_TRUE(limit.allow("new", start + minutes(1)));
    EXPECT_TRUE(limit.allow("0", start + minutes(1)));
}

}  // namespace
}  // namespace tarblaze::scores
