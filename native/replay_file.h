#pragma once
// A recorded game of the native front end: the seed and every tick's input, so that
// playing it back shows the same frames.
//
// The file, little-endian: the magic "TBLZRPLY", the version (u32, 1), the seed (u32),
// the tick count (u32), one byte per tick (bit 0 steer left, 1 steer right, 2 fire,
// 3 pause, 4 New Game chosen before the tick), and the CRC-32 (u32) of every byte
// before it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

struct Replay {
    uint32_t seed = 0;  // what the first game was started from
    std::vector<ReplayTick> ticks;

    bool operator==(const Replay&) const = default;
};

// The longest replay a file may hold: over 46 hours at the fastest tick.
inline constexpr uint32_t maxReplayTicks = 1u << 25;

struct LoadedReplay {
    std::optional<Replay> replay;  // empty when the file is refused
    std::string error;             // then one line naming the file and what is wrong
};

// Reads a replay. A damaged, cut, foreign or over-long file is refused; a tick count
// that does not match the file's length is refused before anything is allocated.
LoadedReplay readReplayFile(const std::string& path);

// Writes the replay, replacing the file whole (see replaceFile); false when it cannot.
// A replay longer than maxReplayTicks is not written.
bool writeReplayFile(const std::string& path, const Replay& replay);

}  // namespace tarblaze
