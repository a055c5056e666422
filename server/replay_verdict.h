#pragma once
// What playing a submitted replay through the game's own rules shows: whether the game
// it holds ends as the replay claims, and where that game ended, which tells one game
// from another whatever was appended after its end.

#include <cstdint>
#include <string>

#include "game/replay.h"

namespace tarblaze::scores {

struct Verdict {
    std::string refusal;  // empty when the replay plays to the end it claims; else why not
    uint32_t score = 0;
    uint32_t endTick = 0;  // the ticks up to and including the one that ended the game
    uint64_t endHash = 0;  // the whole game right after that tick (gameStateHash)

    bool operator==(const Verdict&) const = default;
};

// The frame the server's workers draw into: one pixel, since the drawing only writes
// pixels and draws the same random numbers at any size (a test plays the committed and
// many generated replays at both sizes to the same verdicts).
inline constexpr int32_t verifyingFrameSide = 1;

// Plays the replay in this process's one game, drawn into a frame of the given size. A
// replay without a result, of other rules, with a New Game inside, that never finishes
// its game, or whose play ends otherwise than its result says is refused.
Verdict judgeReplay(const Replay& replay, int32_t frameWidth, int32_t frameHeight);

}  // namespace tarblaze::scores
