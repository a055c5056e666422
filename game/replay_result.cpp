/*
 * Sums up the game as it stands now and compares that with a recorded result, so both functions
 * must be called after the replay's last tick and before anything else changes the game.
 */
#include "game/replay_result.h"

#include <algorithm>

#include "game/game_state.h"

namespace tarblaze {

ReplayResult playedResult(std::span<const ReplayTick> ticks) {
    ReplayResult result;
    result.score = gameScore();
    result.games =
        1 + static_cast<uint32_t>(std::count_if(
                ticks.begin(), ticks.end(), [](const ReplayTick& tick) { return tick.newGame; }));
    result.stateHash = gameStateHash();
    return result;
}

bool playedWithOtherRules(const Replay& replay) {
    return replay.result && *replay.result != playedResult(replay.ticks);
}

}  // namespace tarblaze
