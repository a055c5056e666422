#pragma once
// The native game's --record: the front end's recording of every tick's input since the
// first game's seed, written again now and then with the game's result so far, so that a
// game killed outright loses little.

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
    // path "": nothing is written.
    explicit GameRecording(std::string path);

    // After the ticks of a pass: every recordingWriteTicks ticks the file is written
    // again.
    void follow(const Replay& recording);
    // The recording with its result, replacing the last one written. False when it
    // cannot be written, which is said on standard error the first time only.
    bool write(const Replay& recording);

  private:
    std::string path_;
    size_t writtenTicks_ = 0;
    bool toldNotWritten_ = false;
};

}  // namespace tarblaze
