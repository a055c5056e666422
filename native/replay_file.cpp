/*
 * Moves replays between memory and disk, leaving the format to decodeReplay() and encodeReplay().
 * Reading goes in two bounded steps, header then whole file, and each failure leaves through
 * refused() with a line that starts with the path.
 */
#include "native/replay_file.h"

#include <span>
#include <string_view>

#include "native/user_files.h"

namespace tarblaze {

namespace {

// A view, not a copy: the text must outlive it.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

LoadedReplay refused(const std::string& path, const std::string& why) {
    return {std::nullopt, path + ": " + why};
}

// tooLarge does not count: the first read stops after the header, so a replay with ticks is
// normally longer than its bound.
bool isUnreadable(const UserFile& file) {
    return file.state == UserFile::State::missing || file.state == UserFile::State::unreadable;
}

const char* unreadableReason(const UserFile& file) {
    return file.state == UserFile::State::missing ? "no such file" : "cannot be read";
}

}  // namespace

LoadedReplay readReplayFile(const std::string& path) {
    // The header first, so that the length it promises is known before the ticks are
    // read or stored.
    const UserFile start = readUserFile(path, replayHeaderBytes);
    if (isUnreadable(start)) {
        return refused(path, unreadableReason(start));
    }
    const ReplayLength length = replayLength(bytesOf(start.bytes));
    if (!length.error.empty()) {
        return refused(path, length.error);
    }
    // One byte more than promised tells a longer file.
    const UserFile file = readUserFile(path, length.bytes + 1);
    // Checked again, as the file may have gone since the header was read.
    if (isUnreadable(file)) {
        return refused(path, unreadableReason(file));
    }
    DecodedReplay decoded = decodeReplay(bytesOf(file.bytes));
    if (!decoded.replay) {
        return refused(path, decoded.error);
    }
    return {std::move(decoded.replay), {}};
}

bool writeReplayFile(const std::string& path, const Replay& replay) {
    // When encoding refuses the replay, replaceFile() is not reached and a file already at path
    // stays.
    const std::optional<std::vector<uint8_t>> bytes = encodeReplay(replay);
    return bytes &&
           replaceFile(path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

}  // namespace tarblaze
