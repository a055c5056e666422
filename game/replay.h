#pragma once
// A recorded game as bytes, which every front end reads and writes alike: the seed and
// every tick's input, so that playing it back shows the same frames, and what the game
// came to, so that playing it back can tell when the rules have changed since.
//
// Little-endian: the magic "TBLZRPLY", the version (u32, 1 to 3), the seed (u32), the
// tick count (u32), one byte per tick (bit 0 steer left, 1 steer right, 2 fire, 3 pause,
// 4 New Game chosen before the tick); version 3 then the rules version (u32), and
// versions 2 and 3 the final score (u32), the number of games (u32) and the final game's
// hash (u64, see gameStateHash); and last the CRC-32 (u32) of every byte before it.
// Version 2 was written under the first rules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rules_version.h"
#include "game/tick_input.h"

namespace tarblaze {

struct ReplayTick {
    TickInput input;
    bool newGame = false;  // New Game was chosen between the previous tick and this one

    bool operator==(const ReplayTick& other) const {
        return input.steerLeft == other.input.steerLeft &&
               input.steerRight == other.input.steerRight && input.fire == other.input.fire &&
               input.pause == other.input.pause && newGame == other.newGame;
    }
};

// What the recorded ticks led to.
struct ReplayResult {
    uint32_t score = 0;                 // of the game played last
    uint32_t games = 0;                 // the first game and every New Game
    uint64_t stateHash = 0;             // of the whole game after the last tick
    uint32_t rules = gameRulesVersion;  // what the ticks were played by

    bool operator==(const ReplayResult&) const = default;
};

struct Replay {
    uint32_t seed = 0;  // what the first game was started from
    std::vector<ReplayTick> ticks;
    // Versions 2 and 3; a replay without it (version 1) plays back unchecked.
    std::optional<ReplayResult> result = std::nullopt;

    bool operator==(const Replay&) const = default;
};

// The longest replay the bytes may hold: over 46 hours at the fastest tick.
inline constexpr uint32_t maxReplayTicks = 1u << 25;
// What replayLength needs to see.
inline constexpr size_t replayHeaderBytes = 8 + 4 + 4 + 4;

// The length the header promises, or why the bytes are refused (error, one phrase).
struct ReplayLength {
    size_t bytes = 0;
    uint32_t version = 0;
    uint32_t seed = 0;
    uint32_t tickCount = 0;
    std::string error;
};
// From the first replayHeaderBytes (fewer are refused): so that a reader knows how much
// to read, and what it would hold, before it reads or stores the ticks.
ReplayLength replayLength(std::span<const uint8_t> start);

struct DecodedReplay {
    std::optional<Replay> replay;  // empty when the bytes are refused
    std::string error;             // then one phrase saying what is wrong
};
// A damaged, cut, foreign or over-long replay is refused; a tick count that does not
// match the length is refused before anything is allocated.
DecodedReplay decodeReplay(std::span<const uint8_t> bytes);

// Version 3 when the replay holds its result, else version 1. Empty for a replay longer
// than maxReplayTicks.
std::optional<std::vector<uint8_t>> encodeReplay(const Replay& replay);

}  // namespace tarblaze
