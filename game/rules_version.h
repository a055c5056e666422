#pragma once
// The version of the game's rules, which a replay records: raised with every change that
// plays the same inputs to another end, so that an older replay reads as recorded under
// other rules rather than as wrong, and a score table keeps to the one version it ranks.

#include <cstdint>

namespace tarblaze {

inline constexpr uint32_t gameRulesVersion = 1;

}  // namespace tarblaze
