/*
 * Supplies the game's chance: seedRandom fills the generator held in the game state, and random
 * draws from it, so every draw shifts all later ones.
 */
#include "game/random.h"

#include <cmath>

#include "game/game_state.h"

namespace tarblaze {

namespace {
constexpr size_t shift = 397;
}  // namespace

void RandomGenerator::reseed(uint32_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < size; ++i) {
        state_[i] = state_[i - 1] * 1664525u + 1013904223u;
    }
    index_ = size;
}

uint32_t RandomGenerator::next() {
    if (index_ >= size) {
        regenerate();
    }
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void RandomGenerator::regenerate() {
    // Renews the words in place, so the ascending order matters: from i = 227 on, i + 397 wraps
    // round to words already renewed in this pass.
    for (size_t i = 0; i < size; ++i) {
        const uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % size] & 0x7FFFFFFFu);
        state_[i] = state_[(i + shift) % size] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    index_ = 0;
}

void seedRandom(uint32_t seed) {
    game.randomGenerator.reseed(seed);
}

double random() {
    return game.randomGenerator.next() / 4294967296.0;
}

// 2.5 gives 2 and 3.5 gives 4; -2.5 has the odd floor -3, so it gives -2.
int32_t round(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    double nearest = fraction < 0.5 ? below : below + 1.0;
    if (fraction == 0.5 && std::fmod(below, 2.0) == 0.0) {
        nearest = below;
    }
    return static_cast<int32_t>(nearest);
}

}  // namespace tarblaze
