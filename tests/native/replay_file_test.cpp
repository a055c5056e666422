/*
 * Checks the replay file reader and writer from both sides. Replays made in memory go through
 * writeReplayFile and readReplayFile and must come back equal, while files put together byte by
 * byte by replayBytes pin the layout without relying on the writer. Damaged, foreign, wrongly
 * counted and missing files must each give no replay and an error that names the path and the
 * reason. The fixture's tests work on one path in a scratch folder, so each write there replaces
 * what the step before left.
 */
#include "native/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/crc32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::TempFolder;

TEST(Crc32, GivesTheStandardCheckValue) {
    const std::string check = "123456789";
    // The cast is needed because the checksum takes unsigned bytes and a string holds char.
    EXPECT_EQ(crc32({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
    EXPECT_EQ(crc32({}), 0u);
}

// Every one of the 32 combinations of the five flags, then a few ordinary ticks.
Replay everyInput() {
    Replay replay;
    replay.seed = 0xDEADBEEF;
    // The loop's bits match the file's flag bits, so tick number n is stored as the byte n, from
    // 0x00 to 0x1F.
    for (int bits = 0; bits < 32; ++bits) {
        ReplayTick tick;
        tick.input.steerLeft = bits & 1;
        tick.input.steerRight = bits & 2;
        tick.input.fire = bits & 4;
        tick.input.pause = bits & 8;
        tick.newGame = bits & 16;
        replay.ticks.push_back(tick);
    }
    // Growing from 32 to 40 appends eight default ticks with no flag set. The file is then 64
    // bytes: 8 of signature, 12 of header, 40 of ticks and 4 of checksum.
    replay.ticks.resize(40);
    return replay;
}

// Least significant byte first, whatever the machine's own order: 0x01020304 is appended as 04 03
// 02 01.
void put32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A replay file built by hand from its layout, with a checksum that matches.
Bytes replayBytes(uint32_t version, uint32_t seed, uint32_t tickCount, const Bytes& ticks) {
    // tickCount is written as given and not compared with ticks, so a test can claim a count that
    // the bytes do not bear out.
    Bytes bytes = {'T', 'B', 'L', 'Z', 'R', 'P', 'L', 'Y'};
    put32(bytes, version);
    put32(bytes, seed);
    put32(bytes, tickCount);
    bytes.insert(bytes.end(), ticks.begin(), ticks.end());
    // The checksum is worked out before put32 appends it, so it covers everything from the
    // signature to the last tick but not itself.
    put32(bytes, crc32(bytes));
    return bytes;
}

class ReplayFileTest : public testing::Test {
  protected:
    LoadedReplay readBack(const Bytes& bytes) {
        EXPECT_TRUE(test::writeWholeFile(path, bytes));
        return readReplayFile(path.string());
    }
    // The error must start with the path, hold the given words and stay on one line.
    void expectRefused(const Bytes& bytes, const std::string& mentions) {
        const LoadedReplay loaded = readBack(bytes);
        EXPECT_FALSE(loaded.replay) << mentions;
        EXPECT_TRUE(loaded.error.starts_with(path.string() + ": ")) << loaded.error;
        EXPECT_NE(loaded.error.find(mentions), std::string::npos) << loaded.error;
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
    }

    TempFolder folder;
    // Must stay declared after folder, since members are initialised in that order and this one
    // uses it.
    fs::path path = folder.path() / "game.tbr";
};

TEST_F(ReplayFileTest, AWrittenReplayReadsBackTheSame) {
    const Replay replay = everyInput();
    ASSERT_TRUE(writeReplayFile(path.string(), replay));
    const LoadedReplay loaded = readReplayFile(path.string());
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_EQ(*loaded.replay, replay);

    // No ticks at all is still a valid replay. It also overwrites a longer file, whose leftover
    // bytes would make this one unreadable.
    ASSERT_TRUE(writeReplayFile(path.string(), Replay{7, {}}));
    const LoadedReplay empty = readReplayFile(path.string());
    ASSERT_TRUE(empty.replay) << empty.error;
    EXPECT_EQ(*empty.replay, (Replay{7, {}}));
}

TEST_F(ReplayFileTest, TheFileIsLaidOutAsDocumented) {
    Replay replay;
    replay.seed = 0x01020304;
    replay.ticks.resize(3);
    replay.ticks[0].input.steerLeft = true;
    replay.ticks[1].input.fire = true;
    replay.ticks[1].input.steerRight = true;
    replay.ticks[2].input.pause = true;
    replay.ticks[2].newGame = true;
    ASSERT_TRUE(writeReplayFile(path.string(), replay));
    // 0x06 is steerRight (2) plus fire (4), and 0x18 is pause (8) plus newGame (16).
    EXPECT_EQ(test::readWholeFile(path), replayBytes(1, 0x01020304, 3, {0x01, 0x06, 0x18}));

    // A file made by hand from the layout plays back too.
    const LoadedReplay loaded = readBack(replayBytes(1, 99, 2, {0x04, 0x00}));
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_EQ(loaded.replay->seed, 99u);
    ASSERT_EQ(loaded.replay->ticks.size(), 2u);
    EXPECT_TRUE(loaded.replay->ticks[0].input.fire);
    EXPECT_EQ(loaded.replay->ticks[1], ReplayTick{});
}

TEST_F(ReplayFileTest, AnyFlippedBitOrCutIsRefused) {
    ASSERT_TRUE(writeReplayFile(path.string(), everyInput()));
    const Bytes good = test::readWholeFile(path);
    for (size_t at = 0; at < good.size(); ++at) {
        // The lowest and the highest bit of each byte, so signature, header, ticks and checksum
        // are all hit.
        for (uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
            Bytes damaged = good;
            damaged[at] ^= bit;
            EXPECT_FALSE(readBack(damaged).replay) << "byte " << at << " bit " << int{bit};
        }
    }
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(readBack(Bytes(good.begin(), good.begin() + length)).replay) << length;
    }
    Bytes longer = good;
    longer.push_back(0);
    expectRefused(longer, "too long");
    expectRefused(Bytes(good.begin(), good.end() - 1), "cut short");
    Bytes flipped = good;
    // Byte 30 is the eleventh tick, after 20 bytes of signature and header. It turns from 0x0A
    // into 0x0B, still a known input, so only the checksum can tell.
    flipped[30] ^= 1;
    expectRefused(flipped, "checksum");
}

TEST_F(ReplayFileTest, ForeignAndFutureFilesAreRefusedWithTheirReason) {
    const std::string text = "tarblaze high scores 1\n0300 -->ANN\n";
    expectRefused(Bytes(text.begin(), text.end()), "not a Tarblaze replay");
    expectRefused({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
                  "not a Tarblaze replay");
    expectRefused({}, "not a Tarblaze replay");
    // The signature is whole but the version is not, so this counts as a cut replay and not as a
    // foreign file.
    expectRefused({'T', 'B', 'L', 'Z', 'R', 'P', 'L', 'Y', 1, 0}, "cut short");
    expectRefused(replayBytes(4, 5, 1, {0x00}), "version 4");
    expectRefused(replayBytes(0, 5, 1, {0x00}), "version 0");
    // A sound checksum over an input this version does not know.
    expectRefused(replayBytes(1, 5, 3, {0x00, 0x20, 0x00}), "tick 2");
    // The error counts ticks from 1, so the first one is "tick 1".
    expectRefused(replayBytes(1, 5, 1, {0x80}), "tick 1");
}

// The count is checked against the file's length before any tick is stored: a claimed
// four thousand million ticks in a few bytes costs nothing.
TEST_F(ReplayFileTest, ATickCountTheFileCannotHoldIsRefusedBeforeAllocating) {
    // Added to the 24 other bytes in 32 bits, this count would wrap round to 23.
    expectRefused(replayBytes(1, 5, 0xFFFFFFFF, {0x00}), "claims 4294967295 ticks, more than");
    expectRefused(replayBytes(1, 5, maxReplayTicks + 1, {0x00}),
                  "claims " + std::to_string(maxReplayTicks + 1) + " ticks, more than");
    // The limit itself is allowed, so this count gets past that check and fails on the file's
    // length instead.
    expectRefused(replayBytes(1, 5, maxReplayTicks, {0x00}), "cut short");
    expectRefused(replayBytes(1, 5, 1, {0x00, 0x00}), "too long");
}

TEST_F(ReplayFileTest, NoFileOrNoPlaceToWriteIsAClearFailure) {
    // Leaves an empty file at the path, which shows that empty and missing files get different
    // errors.
    expectRefused({}, "not a Tarblaze replay");
    fs::remove(path);
    const LoadedReplay missing = readReplayFile(path.string());
    EXPECT_FALSE(missing.replay);
    EXPECT_EQ(missing.error, path.string() + ": no such file");
    fs::create_directory(path);
    EXPECT_EQ(readReplayFile(path.string()).error, path.string() + ": cannot be read");

    EXPECT_FALSE(
        writeReplayFile((folder.path() / "no" / "such" / "folder.tbr").string(), everyInput()));
    EXPECT_FALSE(writeReplayFile(path.string(), everyInput())) << "a folder is in the way";
    // The failed write must not have removed or replaced the folder, even though it is empty.
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace tarblaze
