#pragma once
// A replay's result, as the game stands after its ticks: what a recording stores and what
// its playback is checked against at its end.

#include <span>
#include <string_view>

#include "game/replay.h"

namespace tarblaze {

// Said when a replay's game came out otherwise than it did when it was recorded.
inline constexpr std::string_view otherRulesMessage = "this replay was recorded with other rules";

// The game as it stands after these ticks were played from the first game's start.
ReplayResult playedResult(std::span<const ReplayTick> ticks);

// True when the replay carries a result and the game, after its ticks were played,
// stands otherwise. A replay without a result (version 1) is never found wrong.
bool playedWithOtherRules(const Replay& replay);

}  // namespace tarblaze
