#pragma once
// The game's one random generator (32-bit Mersenne Twister) and its rounding rule.

#include <cstdint>

namespace tarblaze {

// Fills the 624 state words from the seed; the next draw regenerates the whole state.
void seedRandom(uint32_t seed);
// Uniform in [0, 1): the generator's next output divided by 2 to the 32nd.
double random();
// Nearest integer, ties to even.
int32_t round(double value);

}  // namespace tarblaze
