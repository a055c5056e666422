/*
 * Gathers a game's ticks in memory and rewrites the whole replay file at every
 * recordingWriteTicks-th tick; an empty path turns both off.
 */
#include "native/game_recording.h"

#include <utility>

#include "game/replay_result.h"
#include "native/warn_once.h"

namespace tarblaze {

GameRecording::GameRecording(std::string path, uint32_t seed) : path_(std::move(path)) {
    replay_.seed = seed;
}

void GameRecording::add(const ReplayTick& tick) {
    if (path_.empty()) {
        return;
    }
    replay_.ticks.push_back(tick);
    if (replay_.ticks.size() % recordingWriteTicks == 0) {
        // A failure can be ignored here: the ticks stay in memory for the next write.
        write();
    }
}

bool GameRecording::write() {
    if (path_.empty()) {
        return true;
    }
    // Worked out anew from all ticks, so that result and ticks agree.
    replay_.result = playedResult(replay_.ticks);
    if (writeReplayFile(path_, replay_)) {
        return true;
    }
    warnOnce(toldNotWritten_, "cannot write the recording " + path_);
    return false;
}

}  // namespace tarblaze
