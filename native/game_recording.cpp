/*
 * Writes a growing replay to its file in whole blocks of ticks, each time complete from the first
 * tick and with the result of just those ticks.
 */
#include "native/game_recording.h"

#include <utility>

#include "app/warn_once.h"
#include "game/replay_result.h"

namespace tarblaze {

GameRecording::GameRecording(std::string path) : path_(std::move(path)) {}

void GameRecording::follow(const Replay& recording) {
    // Integer division rounds down to a full block: 4500 ticks give 4000.
    const size_t due = recording.ticks.size() / recordingWriteTicks * recordingWriteTicks;
    if (!path_.empty() && due > writtenTicks_) {
        Replay written{recording.seed, {recording.ticks.begin(), recording.ticks.begin() + due}};
        write(written);
    }
}

bool GameRecording::write(const Replay& recording) {
    if (path_.empty()) {
        return true;
    }
    // Set before the attempt, so after a failure follow waits for the next block.
    writtenTicks_ = recording.ticks.size();
    Replay withResult = recording;
    withResult.result = playedResult(withResult.ticks);
    if (writeReplayFile(path_, withResult)) {
        return true;
    }
    warnOnce(toldNotWritten_, "cannot write the recording " + path_);
    return false;
}

}  // namespace tarblaze
