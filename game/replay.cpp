/*
 * Turns a recorded game into bytes and back. Both replayLength and decodeReplay go through
 * readHeader, which checks the magic, the version and the tick count and works out the exact
 * length the whole replay must have. decodeReplay then compares that length and the checksum
 * before it looks at a single tick, and hands over a replay only when everything has passed.
 * encodeReplay writes the same fields in the same order, so a change to the layout has to be made
 * on both sides and in the length sum.
 */
#include "game/replay.h"

#include <string_view>

#include "app/byte_reader.h"
#include "app/crc32.h"

namespace tarblaze {

namespace {

constexpr std::string_view magic = "TBLZRPLY";
constexpr uint32_t firstVersion = 1;
constexpr uint32_t resultVersion = 2;  // the first to carry the result
constexpr uint32_t rulesVersion = 3;   // the first to say which rules it was played by
constexpr uint32_t lastVersion = rulesVersion;
constexpr uint32_t rulesOfVersionTwo = 1;
// Score, number of games and the 64-bit hash. The rules word is counted apart because version 2
// does not have it.
constexpr size_t resultBytes = 4 + 4 + 8;
constexpr size_t rulesBytes = 4;
constexpr size_t checksumBytes = 4;

enum TickBit : uint8_t {
    steerLeftBit = 1 << 0,
    steerRightBit = 1 << 1,
    fireBit = 1 << 2,
    pauseBit = 1 << 3,
    newGameBit = 1 << 4,
};
// decodeReplay refuses a tick with a bit outside this mask, so a new TickBit must be added here
// too, or replays that use it cannot be read back.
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

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

struct Header {
    uint32_t version = 0;
    uint32_t seed = 0;
    uint32_t tickCount = 0;
    size_t bytes = 0;  // the whole replay's
};

// The header's fields, or the error that refuses them.
std::optional<Header> readHeader(std::span<const uint8_t> start, std::string& error) {
    // The size is tested first because the comparison reads eight bytes from the start of the
    // span.
    if (start.size() < magic.size() ||
        std::string_view(reinterpret_cast<const char*>(start.data()), magic.size()) != magic) {
        error = "not a Tarblaze replay";
        return std::nullopt;
    }
    ByteReader header(start);
    header.skip(magic.size());
    Header fields;
    fields.version = header.u32();
    fields.seed = header.u32();
    fields.tickCount = header.u32();
    // One test after the three reads covers them all. It comes before the version test so that a
    // short header is reported as cut short, not as a wrong version.
    if (header.overrun()) {
        error = "cut short: the replay's header is not whole";
    } else if (fields.version < firstVersion || fields.version > lastVersion) {
        error = "a replay of version " + std::to_string(fields.version) +
                "; this game plays versions " + std::to_string(firstVersion) + " to " +
                std::to_string(lastVersion);
    } else if (fields.tickCount > maxReplayTicks) {
        error = "claims " + std::to_string(fields.tickCount) + " ticks, more than the " +
                std::to_string(maxReplayTicks) + " a replay may hold";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    // With 100 ticks, version 1 takes 20 + 100 + 4 = 124 bytes, version 2 takes 140 and version 3
    // takes 144. The tick limit above keeps the sum well within even a 32-bit size_t.
    fields.bytes = replayHeaderBytes + fields.tickCount +
                   (fields.version >= resultVersion ? resultBytes : 0) +
                   (fields.version >= rulesVersion ? rulesBytes : 0) + checksumBytes;
    return fields;
}

}  // namespace

ReplayLength replayLength(std::span<const uint8_t> start) {
    ReplayLength length;
    if (const std::optional<Header> header = readHeader(start, length.error)) {
        length.bytes = header->bytes;
        length.version = header->version;
        length.seed = header->seed;
        length.tickCount = header->tickCount;
    }
    return length;
}

DecodedReplay decodeReplay(std::span<const uint8_t> bytes) {
    DecodedReplay decoded;
    const std::optional<Header> header = readHeader(bytes, decoded.error);
    if (!header) {
        return decoded;
    }
    // Spans do not check their bounds: this exact match is what keeps every subspan below inside
    // the bytes.
    if (bytes.size() != header->bytes) {
        decoded.error = (bytes.size() < header->bytes ? "cut short: " : "too long: ") +
                        std::to_string(header->tickCount) + " ticks take " +
                        std::to_string(header->bytes) + " bytes";
        return decoded;
    }
    ByteReader checksum(bytes.subspan(header->bytes - checksumBytes));
    if (crc32(bytes.first(header->bytes - checksumBytes)) != checksum.u32()) {
        decoded.error = "damaged: its checksum does not match";
        return decoded;
    }
    Replay replay;
    replay.seed = header->seed;
    replay.ticks.reserve(header->tickCount);
    for (uint8_t byte : bytes.subspan(replayHeaderBytes, header->tickCount)) {
        if ((byte & ~knownBits) != 0) {
            decoded.error = "tick " + std::to_string(replay.ticks.size() + 1) +
                            " holds an input this game does not know";
            return decoded;
        }
        replay.ticks.push_back(tickOf(byte));
    }
    if (header->version >= resultVersion) {
        ByteReader result(bytes.subspan(replayHeaderBytes + header->tickCount));
        ReplayResult& read = replay.result.emplace();
        // Version 3 puts the rules word in front of the score; in version 2 the score comes first,
        // so nothing may be read here.
        read.rules = header->version >= rulesVersion ? result.u32() : rulesOfVersionTwo;
        read.score = result.u32();
        read.games = result.u32();
        read.stateHash = result.u32();
        // The high half follows the low one. It is widened before the shift, since shifting a
        // 32-bit value by 32 is undefined.
        read.stateHash |= uint64_t{result.u32()} << 32;
    }
    decoded.replay = std::move(replay);
    return decoded;
}

std::optional<std::vector<uint8_t>> encodeReplay(const Replay& replay) {
    if (replay.ticks.size() > maxReplayTicks) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(magic.begin(), magic.end());
    // Version 2 is read but not written: a replay decoded from it goes out as version 3, four
    // bytes longer, with its rules word spelled out.
    put32(bytes, replay.result ? rulesVersion : firstVersion);
    put32(bytes, replay.seed);
    put32(bytes, static_cast<uint32_t>(replay.ticks.size()));
    for (const ReplayTick& tick : replay.ticks) {
        bytes.push_back(tickByte(tick));
    }
    if (replay.result) {
        put32(bytes, replay.result->rules);
        put32(bytes, replay.result->score);
        put32(bytes, replay.result->games);
        put32(bytes, static_cast<uint32_t>(replay.result->stateHash));
        put32(bytes, static_cast<uint32_t>(replay.result->stateHash >> 32));
    }
    // The checksum is computed before put32 appends it, so it covers everything up to here and not
    // itself.
    put32(bytes, crc32(bytes));
    return bytes;
}

}  // namespace tarblaze
