#include "native/replay_file.h"

#include <span>
#include <string_view>

#include "app/byte_reader.h"
#include "app/crc32.h"
#include "native/user_files.h"

namespace tarblaze {

namespace {

constexpr std::string_view magic = "TBLZRPLY";
constexpr uint32_t version = 1;
constexpr size_t headerBytes = 8 + 4 + 4 + 4;
constexpr size_t checksumBytes = 4;

enum TickBit : uint8_t {
    steerLeftBit = 1 << 0,
    steerRightBit = 1 << 1,
    fireBit = 1 << 2,
    pauseBit = 1 << 3,
    newGameBit = 1 << 4,
};
constexpr uint8_t knownBits = steerLeftBit | steerRightBit | fireBit | pauseBit | newGameBit;

uint8_t tickByte(const ReplayTick& tick) {
    return static_cast<uint8_t>(
        (tick.input.steerLeft ? steerLeftBit : 0) | (tick.input.steerRight ? steerRightBit : 0) |
        (tick.input.fire ? fireBit : 0) | (tick.input.pause ? pauseBit : 0) |
        (tick.newGame ? newGameBit : 0));
}

ReplayTick tickOf(uint8_t byte) {
    ReplayTick tick;
    tick.input.steerLeft = byte & steerLeftBit;
    tick.input.steerRight = byte & steerRightBit;
    tick.input.fire = byte & fireBit;
    tick.input.pause = byte & pauseBit;
    tick.newGame = byte & newGameBit;
    return tick;
}

void put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift);
    }
}

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

LoadedReplay refused(const std::string& path, const std::string& why) {
    return {std::nullopt, path + ": " + why};
}

const char* unreadableReason(UserFile::State state) {
    return state == UserFile::State::missing ? "no such file" : "cannot be read";
}

}  // namespace

LoadedReplay readReplayFile(const std::string& path) {
    // The header first, so that the length it promises is known before the ticks are
    // read or stored.
    const UserFile start = readUserFile(path, headerBytes);
    if (start.state == UserFile::State::missing || start.state == UserFile::State::unreadable) {
        return refused(path, unreadableReason(start.state));
    }
    ByteReader header(bytesOf(start.bytes));
    if (start.bytes.size() < magic.size() ||
        std::string_view(start.bytes).substr(0, magic.size()) != magic) {
        return refused(path, "not a Tarblaze replay");
    }
    header.skip(magic.size());
    const uint32_t fileVersion = header.u32();
    const uint32_t seed = header.u32();
    const uint32_t tickCount = header.u32();
    if (header.overrun()) {
        return refused(path, "cut short: the replay's header is not whole");
    }
    if (fileVersion != version) {
        return refused(path, "a replay of version " + std::to_string(fileVersion) +
                                 "; this game plays version " + std::to_string(version));
    }
    if (tickCount > maxReplayTicks) {
        return refused(path, "claims " + std::to_string(tickCount) + " ticks, more than the " +
                                 std::to_string(maxReplayTicks) + " a replay may hold");
    }
    const size_t expectedBytes = headerBytes + tickCount + checksumBytes;
    const UserFile file = readUserFile(path, expectedBytes);
    if (file.state == UserFile::State::missing || file.state == UserFile::State::unreadable) {
        return refused(path, unreadableReason(file.state));
    }
    if (file.state == UserFile::State::tooLarge || file.bytes.size() != expectedBytes) {
        return refused(path, (file.bytes.size() < expectedBytes ? "cut short: " : "too long: ") +
                                 std::to_string(tickCount) + " ticks take " +
                                 std::to_string(expectedBytes) + " bytes");
    }
    const std::span<const uint8_t> bytes = bytesOf(file.bytes);
    ByteReader checksum(bytes.subspan(expectedBytes - checksumBytes));
    if (crc32(bytes.first(expectedBytes - checksumBytes)) != checksum.u32()) {
        return refused(path, "damaged: its checksum does not match");
    }
    Replay replay;
    replay.seed = seed;
    replay.ticks.reserve(tickCount);
    for (uint8_t byte : bytes.subspan(headerBytes, tickCount)) {
        if ((byte & ~knownBits) != 0) {
            return refused(path, "tick " + std::to_string(replay.ticks.size() + 1) +
                                     " holds an input this game does not know");
        }
        replay.ticks.push_back(tickOf(byte));
    }
    return {std::move(replay), {}};
}

bool writeReplayFile(const std::string& path, const Replay& replay) {
    if (replay.ticks.size() > maxReplayTicks) {
        return false;
    }
    std::string bytes(magic);
    put32(bytes, version);
    put32(bytes, replay.seed);
    put32(bytes, static_cast<uint32_t>(replay.ticks.size()));
    for (const ReplayTick& tick : replay.ticks) {
        bytes += static_cast<char>(tickByte(tick));
    }
    put32(bytes, crc32(bytesOf(bytes)));
    return replaceFile(path, bytes);
}

}  // namespace tarblaze
