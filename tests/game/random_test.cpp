/*
 * Checks the random source and the rounding that together turn draws into game choices. The
 * generator is compared draw by draw with the standard library's Mersenne Twister started from the
 * same state, then held to its range. Rounding is checked on exact ties first and then on the
 * uneven odds it gives to scaled draws.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

namespace tarblaze {
namespace {

// The game fills the state from the seed with its own recurrence; from the same
// words on, every output must be the standard Mersenne Twister's.
TEST(RandomTest, DrawsTheStandardMersenneTwisterFromTheGamesSeeding) {
    for (uint32_t seed : {0u, 1u, 1700000000u, 0xFFFFFFFFu}) {
        std::stringstream words;
        // The seed itself is the first word, and the recurrence wraps at 32 bits. Seed 0 still
        // gives a usable state, as its second word is 1013904223.
        uint32_t word = seed;
        for (int i = 0; i < 624; ++i) {
            words << word << ' ';
            word = word * 1664525u + 1013904223u;
        }
        words << 624;  // the next draw regenerates the whole state
        // libstdc++ reads an engine as its 624 words followed by the position in them. Text it
        // can't read would set the stream's fail bit, hence the check before comparing.
        std::mt19937 reference;
        words >> reference;
        ASSERT_FALSE(words.fail());

        seedRandom(seed);
        for (int draw = 0; draw < 2000; ++draw) {  // crosses three regenerations
            // A 32-bit integer divided by a power of two is exact in a double, so the values can
            // be compared for equality.
            const double expected = static_cast<double>(reference()) / 4294967296.0;
            ASSERT_EQ(random(), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}

TEST(RandomTest, StaysBelowOne) {
    seedRandom(7);
    for (int draw = 0; draw < 100000; ++draw) {
        const double value = random();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(RoundTest, RoundsToNearestWithTiesToEven) {
    // Rounding halves upwards would turn 0.5 into 1 and 2.5 into 3; the values just beside 2.5
    // show that only the exact tie goes to the even side.
    const std::array<std::pair<double, int32_t>, 12> cases{{{0.5, 0},
                                                            {1.5, 2},
                                                            {2.5, 2},
                                                            {3.5, 4},
                                                            {-0.5, 0},
                                                            {-1.5, -2},
                                                            {-2.5, -2},
                                                            {2.4999, 2},
                                                            {2.5001, 3},
                                                            {-2.6, -3},
                                                            {201.0, 201},
                                                            {0.0, 0}}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(tarblaze::round(value), expected) << value;
    }
}

// round(random * 2) picks the enemy's look: 1 twice as often as 0 or 2.
TEST(RoundTest, EndsOfARoundedRangeAreHalfAsLikely) {
    seedRandom(99);
    std::array<int, 3> counts{};
    for (int draw = 0; draw < 40000; ++draw) {
        ++counts[tarblaze::round(random() * 2)];
    }
    // Up to 0.5 goes to 0, from 1.5 to 2, and the full unit between to 1: a quarter, a half and a
    // quarter of 40000.
    EXPECT_NEAR(counts[0], 10000, 500);
    EXPECT_NEAR(counts[1], 20000, 500);
    EXPECT_NEAR(counts[2], 10000, 500);
}

}  // namespace
}  // namespace tarblaze
