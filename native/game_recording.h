#pragma once
// The native game's --record: every tick's input kept from the first game's seed, and
// the file written again now and then, with the game's result so far, so that a game
// killed outright loses little.

#include <cstddef>
#include <cstdint>
#include <string>

#include "native/replay_file.h"

namespace tarblaze {

// So that a game killed outright loses at most its last minute of play (10 s at the
// fastest ticks).
inline constexpr size_t recordingWriteTicks = 2000;

class GameRecording {
  public:
    // path "": nothing is kept or written.
    GameRecording(std::string path, uint32_t seed);

    // The tick's input, once the tick has run; every recordingWriteTicks ticks the file
    // is written again.
    void add(const ReplayTick& tick);
    // The recording so far and the game as it stands (its result), replacing the last
    // one written. False when it cannot be written, which is said on standard error the
    // first time only.
    bool write();

  private:
    std::string path_;
    Replay replay_;
    bool toldNotWritten_ = false;
};

}  // namespace tarblaze
