#pragma once
// A recorded game of the native front end in a file of its own: the replay's bytes
// (game/replay.h), read with a bound and replaced whole.

#include <optional>
#include <string>

#include "game/replay.h"

namespace tarblaze {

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
