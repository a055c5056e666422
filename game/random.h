#pragma once
// The game's random generator (32-bit Mersenne Twister) and its rounding rule. The
// generator's state is part of the game's state, so a copied game rolls the same dice.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarblaze {

// The 32-bit Mersenne Twister (MT19937) with the game's own way of filling its state.
class RandomGenerator {
  public:
    RandomGenerator() { reseed(0); }

    // Fills the 624 state words from the seed; the next draw regenerates the whole state.
    void reseed(uint32_t seed);
    uint32_t next();

  private:
    static constexpr size_t size = 624;

    void regenerate();

    std::array<uint32_t, size> state_{};
    size_t index_ = size;
};

// The game's generator (game thread only; seeded from the clock at start-up).
void seedRandom(uint32_t seed);
// Uniform in [0, 1): the game generator's next output divided by 2 to the 32nd.
double random();
// Nearest integer, ties to even.
int32_t round(double value);

}  // namespace tarblaze
