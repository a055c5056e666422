#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/replay.h"

namespace tarblaze {
namespace {

Replay fewTicks() {
    Replay replay;
    replay.seed = 77;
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
    changed[replayHeaderBytes] ^= 1;
    EXPECT_EQ(decodeReplay(cut).error, "cut short: 32 ticks take 56 bytes");
    EXPECT_EQ(decodeReplay(longer).error, "too long: 32 ticks take 56 bytes");
    EXPECT_EQ(decodeReplay(changed).error, "damaged: its checksum does not match");
    EXPECT_EQ(replayLength(std::span<const uint8_t>(bytes).first(10)).error,
              "cut short: the replay's header is not whole");
}

}  // namespace
}  // namespace tarblaze
