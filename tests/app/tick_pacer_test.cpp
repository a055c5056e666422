#include "app/tick_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarblaze {
namespace {

constexpr int64_t ms = 1000000;

// The moments of the ticks a loop runs when it looks at the clock at each of `passes`.
std::vector<int64_t> ticksRun(TickPacer& pacer, const std::vector<int64_t>& passes) {
    std::vector<int64_t> moments;
    for (int64_t now : passes) {
        pacer.dropBacklog(now);
        for (int32_t ran = 0; ran < TickPacer::maxCatchUpTicks && pacer.isTickDue(now); ++ran) {
            moments.push_back(pacer.takeTick());
        }
    }
    return moments;
}

TEST(TickPacer, TicksEveryIntervalWhateverHowOftenTheLoopLooks) {
    TickPacer often(0, 30);
    std::vector<int64_t> everyMs;
    for (int64_t now = 0; now <= 100 * ms; now += ms) {
        everyMs.push_back(now);
    }
    EXPECT_EQ(ticksRun(often, everyMs), (std::vector<int64_t>{30 * ms, 60 * ms, 90 * ms}));

    // A 60 Hz display's loop: the same ticks, two of them in one pass.
    TickPacer atRefresh(0, 5);
    EXPECT_EQ(ticksRun(atRefresh, {0, 16666667, 33333333}),
              (std::vector<int64_t>{5 * ms, 10 * ms, 15 * ms, 20 * ms, 25 * ms, 30 * ms}));
}

TEST(TickPacer, CatchesUpAFewTicksThenCountsFromThePresent) {
    TickPacer pacer(0, 10);
    // Stalled for a second: four ticks at once, the last one due now, then on from there.
    EXPECT_EQ(ticksRun(pacer, {1000 * ms}),
              (std::vector<int64_t>{970 * ms, 980 * ms, 990 * ms, 1000 * ms}));
    EXPECT_EQ(ticksRun(pacer, {1005 * ms, 1010 * ms}), (std::vector<int64_t>{1010 * ms}));

    // Late by less than the bound: every tick is run.
    TickPacer late(0, 10);
    EXPECT_EQ(ticksRun(late, {35 * ms}), (std::vector<int64_t>{10 * ms, 20 * ms, 30 * ms}));
}

TEST(TickPacer, ARestartCountsAFullNewIntervalFromTheTickThatMadeIt) {
    TickPacer pacer(0, 30);
    ASSERT_TRUE(pacer.isTickDue(30 * ms));
    const int64_t tick = pacer.takeTick();
    pacer.restart(tick, 18);
    EXPECT_FALSE(pacer.isTickDue(47 * ms));
    EXPECT_TRUE(pacer.isTickDue(48 * ms));
    // Restarted with the same period every tick (as the fast game does): no drift.
    for (int i = 0; i < 1000; ++i) {
        pacer.restart(pacer.takeTick(), 18);
    }
    EXPECT_EQ(pacer.nextTickNs(), (48 + 1000 * 18) * ms);
}

}  // namespace
}  // namespace tarblaze
