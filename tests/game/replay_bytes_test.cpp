/*
 * Checks the byte form of a replay from both sides: encodeReplay's output is measured, read at
 * fixed offsets and decoded back, and altered copies must be refused with an exact error text.
 * Every test starts from the same 32-tick replay, so the sizes follow from it: a 20-byte header,
 * 32 tick bytes and a 4-byte checksum make 56. Tests of other versions patch encoded bytes in
 * place, using a pair of little-endian helpers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/crc32.h"
#include "game/replay.h"

namespace tarblaze {
namespace {

Replay fewTicks() {
    Replay replay;
    replay.seed = 77;
    // Counting to 31 gives each combination of the five flags exactly one tick; tick 5, binary
    // 00101, steers left and fires. A flag lost or swapped in encoding therefore breaks the round
    // trip.
    for (int bits = 0; bits < 32; ++bits) {
        ReplayTick tick;
        tick.input.steerLeft = bits & 1;
        tick.input.steerRight = bits & 2;
        tick.input.fire = bits & 4;
        tick.input.pause = bits & 8;
        tick.newGame = bits & 16;
        replay.ticks.push_back(tick);
    }
    return replay;
}

TEST(ReplayBytes, EncodedReplayDecodesTheSameAndItsHeaderPromisesItsLength) {
    const Replay replay = fewTicks();
    const std::optional<std::vector<uint8_t>> bytes = encodeReplay(replay);
    ASSERT_TRUE(bytes);
    // The magic, version, seed and count, a byte per tick, the checksum.
    EXPECT_EQ(bytes->size(), replayHeaderBytes + replay.ticks.size() + 4);
    // Only the header is passed, so the full length has to come from the tick count stored there,
    // before any tick has been read.
    const ReplayLength length =
        replayLength(std::span<const uint8_t>(*bytes).first(replayHeaderBytes));
    EXPECT_EQ(length.error, "");
    EXPECT_EQ(length.bytes, bytes->size());
    const DecodedReplay decoded = decodeReplay(*bytes);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    EXPECT_EQ(*decoded.replay, replay);
}

TEST(ReplayBytes, CutLengthenedOrChangedBytesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> bytes = *encodeReplay(fewTicks());
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> changed = bytes;
    // This is the first tick's byte. The length still agrees with the count, so the checksum alone
    // gives the change away.
    changed[replayHeaderBytes] ^= 1;
    EXPECT_EQ(decodeReplay(cut).error, "cut short: 32 ticks take 56 bytes");
    EXPECT_EQ(decodeReplay(longer).error, "too long: 32 ticks take 56 bytes");
    EXPECT_EQ(decodeReplay(changed).error, "damaged: its checksum does not match");
    EXPECT_EQ(replayLength(std::span<const uint8_t>(bytes).first(10)).error,
              "cut short: the replay's header is not whole");
}

// Reads low byte first. Each byte is widened before its shift, because a plain uint8_t would
// become a signed int and 128 << 24 does not fit in one. The caller keeps at + 3 inside the
// vector.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// After the ticks: the rules, the score, the games, the hash's low and high words, then
// the checksum.
TEST(ReplayBytes, AResultMakesVersionThreeWithTheRulesAndTheResultAfterTheTicks) {
    Replay replay = fewTicks();
    // The rules come last in the struct but first in the bytes. Different values in each field,
    // and in each half of the hash, make a swap show.
    replay.result = ReplayResult{2500, 3, 0x1122334455667788u, 7};
    const std::vector<uint8_t> bytes = *encodeReplay(replay);
    const size_t ticksEnd = replayHeaderBytes + replay.ticks.size();
    ASSERT_EQ(bytes.size(), ticksEnd + 4 + 16 + 4);
    EXPECT_EQ(u32At(bytes, 8), 3u);
    EXPECT_EQ(u32At(bytes, ticksEnd), 7u);
    EXPECT_EQ(u32At(bytes, ticksEnd + 4), 2500u);
    EXPECT_EQ(u32At(bytes, ticksEnd + 8), 3u);
    EXPECT_EQ(u32At(bytes, ticksEnd + 12), 0x55667788u);
    EXPECT_EQ(u32At(bytes, ticksEnd + 16), 0x11223344u);
    const ReplayLength length = replayLength(bytes);
    EXPECT_EQ(length.bytes, bytes.size());
    EXPECT_EQ(length.version, 3u);
    EXPECT_EQ(length.seed, 77u);
    EXPECT_EQ(length.tickCount, 32u);
    const DecodedReplay decoded = decodeReplay(bytes);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    EXPECT_EQ(*decoded.replay, replay);

    // Without a result: version 1, which plays back with none.
    replay.result.reset();
    const std::vector<uint8_t> first = *encodeReplay(replay);
    EXPECT_EQ(u32At(first, 8), 1u);
    EXPECT_EQ(first.size(), ticksEnd + 4);
    EXPECT_EQ(decodeReplay(first).replay, replay);
}

void put32At(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Version 2, written before replays named their rules, was played by the first rules.
TEST(ReplayBytes, VersionTwoStillReadsAsPlayedByTheFirstRules) {
    Replay replay = fewTicks();
    replay.result = ReplayResult{1200, 1, 0x0102030405060708u, 1};
    std::vector<uint8_t> bytes = *encodeReplay(replay);
    const size_t ticksEnd = replayHeaderBytes + replay.ticks.size();
    // Turns version 3 into version 2 by cutting out the rules word, bytes 52 to 55, which leaves
    // 72 of 76 bytes. The result above names rules 1, since the decoder has to supply that number
    // itself.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(ticksEnd),
                bytes.begin() + static_cast<std::ptrdiff_t>(ticksEnd + 4));
    put32At(bytes, 8, 2);
    // Must come after the cut and the new version number, as the checksum covers everything before
    // its own four bytes.
    put32At(bytes, bytes.size() - 4,
            crc32(std::span<const uint8_t>(bytes).first(bytes.size() - 4)));
    EXPECT_EQ(replayLength(bytes).bytes, bytes.size());
    const DecodedReplay decoded = decodeReplay(bytes);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    EXPECT_EQ(*decoded.replay, replay);
}

TEST(ReplayBytes, AVersionAfterThreeIsRefused) {
    std::vector<uint8_t> bytes = *encodeReplay(fewTicks());
    // The version's low byte is enough, as the upper three are zero in version 1.
    bytes[8] = 4;
    EXPECT_EQ(replayLength(bytes).error, "a replay of version 4; this game plays versions 1 to 3");
}

}  // namespace
}  // namespace tarblaze
