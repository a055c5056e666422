/*
 * Checks the wave reader on files built in memory: convertWave for the samples it gives,
 * isWaveCutShort for data that ends early, and loadWaveFile for the way through the disk.
 * Conversion compares whole outputs with tables worked out by hand. The accepted and rejected
 * tables instead apply one edit each to a fresh plainWave(), so that a case differs from a good
 * file in a single respect and must give either the same six samples or none. The edits write at
 * fixed byte offsets, so they hold only while waveBytes puts a 16-byte fmt chunk at 12 and the
 * data chunk at 36.
 */
#include "audio/wave_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/wave_bytes.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

using test::dataSizeOffset;
using test::fmtSizeOffset;
using test::headerBytes;
using test::putLe16;
using test::putLe32;
using test::waveBytes;
using test::WaveHeader;

constexpr OutputFormat stereo48k{48000, 2};
constexpr OutputFormat mono48k{48000, 1};

struct ConversionCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    WaveHeader header;
    // Interleaved by the header's channel count: the eight values of FourChannels48000 are two
    // frames.
    std::vector<int16_t> input;
    OutputFormat format;
    // Interleaved by the output's channels, so the 11 stereo frames of Mono22050 are 22 values,
    // each mono sample standing on both sides.
    std::vector<int16_t> expected;
};

// Output frame k takes input frame floor(k * fileRate / 48000); samples are halved,
// halves going to the even neighbour. At 22050 Hz, 5 frames become round(10.88) = 11
// taking input frames 0 0 0 1 1 2 2 3 3 4 4; at 44100 Hz 5 become 5 taking 0 0 1 2 3.
const ConversionCase conversionCases[] = {
    {"Mono22050",
     {.channels = 1, .rate = 22050},
     {1000, -5, 3, 32767, -32768},
     stereo48k,
     {500, 500, 500, 500,   500,   500,   -2,    -2,     -2,     -2,     2,
      2,   2,   2,   16384, 16384, 16384, 16384, -16384, -16384, -16384, -16384}},
    {"Stereo22050",
     {.channels = 2, .rate = 22050},
     {100, -100, 7, 9, -1, 1, 32767, -32768, 2, 4},
     stereo48k,
     {50, -50, 50, -50, 50, -50, 4, 4, 4, 4, 0, 0, 0, 0, 16384, -16384, 16384, -16384, 1, 2, 1, 2}},
    {"Mono44100",
     {.channels = 1, .rate = 44100},
     {10, 20, 30, 40, 50},
     stereo48k,
     {5, 5, 5, 5, 10, 10, 15, 15, 20, 20}},
    {"Stereo44100",
     {.channels = 2, .rate = 44100},
     {10, -10, 20, -20, 30, -30, 40, -40, 50, -50},
     stereo48k,
     {5, -5, 5, -5, 10, -10, 15, -15, 20, -20}},
    // A mono output averages the two sides: (left + right) / 4.
    {"Stereo44100ToMono",
     {.channels = 2, .rate = 44100},
     {10, 30, 1, 1, 3, 3, -7, -7, 5, 6},
     mono48k,
     {10, 10, 0, 2, -4}},
    // 3 frames at 96 kHz are 1.5 output frames, rounded up to 2: input frames 0 and 2.
    {"Mono96000", {.channels = 1, .rate = 96000}, {2, 4, 6}, stereo48k, {1, 1, 3, 3}},
    // Channels past the second are dropped.
    {"FourChannels48000",
     {.channels = 4, .rate = 48000},
     {2, 4, 100, 100, 6, 8, 100, 100},
     stereo48k,
     {1, 2, 3, 4}},
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, MatchesHandComputedSamples) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(convertWave(waveBytes(c.header, c.input), c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WaveFile, Conversion, testing::ValuesIn(conversionCases),
                         [](const auto& named) { return std::string(named.param.name); });

using Edit = std::function<void(std::vector<uint8_t>&)>;

struct EditCase {
    const char* name;
    Edit edit;
};

// The file every edit starts from: 3 mono frames at 48 kHz, which convert to
// {1, 1, 2, 2, 3, 3}.
std::vector<uint8_t> plainWave() {
    // The file's rate equals the output's, so no frame is repeated or skipped and a changed result
    // can come only from the edit.
    return waveBytes({.rate = 48000}, {2, 4, 6});
}

// Moves everything from offset on back by the text's length and leaves the RIFF size as it was.
// Later writes behind the insertion must allow for the shift.
void insertAt(std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), text.begin(), text.end());
}

// The lengths passed to std::string keep the zero bytes, at which a bare literal would end. The
// LIST chunk is 10 bytes: tag, little-endian size 2, and "ab".
const EditCase acceptedEdits[] = {
    {"ChunkBeforeFmt", [](auto& b) { insertAt(b, 12, std::string("LIST\x02\0\0\0ab", 10)); }},
    {"LongerFmtChunk",
     [](auto& b) {
         // The fmt body runs from 20 to 36, so two bytes inserted there extend it to 18 and move
         // the data tag to 38. The size field lies before the insertion and keeps its offset.
         insertAt(b, 36, std::string(2, '\0'));
         putLe32(b, fmtSizeOffset, 18);
     }},
    {"ChunkBetweenFmtAndData", [](auto& b) { insertAt(b, 36, std::string("junk\0\0\0\0", 8)); }},
    // Sizes that run past the end keep only what the file holds.
    {"DataSizePastEnd", [](auto& b) { putLe32(b, dataSizeOffset, 0x7FFFFFFF); }},
    {"RiffSizePastEnd", [](auto& b) { putLe32(b, 4, 0xFFFFFFFF); }},
    {"HalfFrameAtEnd",
     [](auto& b) {
         // Seven bytes of data are three whole 2-byte frames and half of a fourth, which must be
         // dropped.
         b.push_back(0x55);
         putLe32(b, dataSizeOffset, 7);
     }},
};

class AcceptedEdit : public testing::TestWithParam<EditCase> {};

TEST_P(AcceptedEdit, ConvertsTheWholeFramesPresent) {
    std::vector<uint8_t> bytes = plainWave();
    GetParam().edit(bytes);
    EXPECT_EQ(convertWave(bytes, stereo48k), (std::vector<int16_t>{1, 1, 2, 2, 3, 3}));
}

INSTANTIATE_TEST_SUITE_P(WaveFile, AcceptedEdit, testing::ValuesIn(acceptedEdits),
                         [](const auto& named) { return std::string(named.param.name); });

// Changing one letter of a tag, at 14 in "fmt " or 38 in "data", turns the chunk into an unknown
// one of the same size. In FmtSizeWrapsAround, a 32-bit sum of 20 + 0xFFFFFFFF would give 19, back
// inside the file.
const EditCase rejectedEdits[] = {
    {"OnlyTheHeader", [](auto& b) { b.resize(headerBytes); }},
    {"NotRiff", [](auto& b) { b[3] = 'X'; }},
    {"NotWave", [](auto& b) { b[11] = 'X'; }},
    {"NoFmtChunk", [](auto& b) { b[14] = 'x'; }},
    {"ShortFmtChunk", [](auto& b) { putLe32(b, fmtSizeOffset, 15); }},
    {"FloatingPoint", [](auto& b) { putLe16(b, 20, 3); }},
    {"NoChannels", [](auto& b) { putLe16(b, 22, 0); }},
    {"NoRate", [](auto& b) { putLe32(b, 24, 0); }},
    {"NoBlockAlign", [](auto& b) { putLe16(b, 32, 0); }},
    {"BlockAlignBelowOneFrame", [](auto& b) { putLe16(b, 32, 1); }},
    {"EightBits", [](auto& b) { putLe16(b, 34, 8); }},
    {"TwentyFourBits", [](auto& b) { putLe16(b, 34, 24); }},
    {"NoDataChunk", [](auto& b) { b[38] = 'x'; }},
    {"EmptyData", [](auto& b) { putLe32(b, dataSizeOffset, 0); }},
    {"LessThanOneFrame",
     [](auto& b) {
         // The size agrees with the single byte left, so the refusal rests on there being no whole
         // frame.
         b.resize(headerBytes + 1);
         putLe32(b, dataSizeOffset, 1);
     }},
    // The data chunk is looked for after the fmt chunk, which here ends past the file.
    {"FmtSizePastEnd", [](auto& b) { putLe32(b, fmtSizeOffset, 0x7FFFFFF0); }},
    {"FmtSizeWrapsAround", [](auto& b) { putLe32(b, fmtSizeOffset, 0xFFFFFFFF); }},
    {"EndsInsideFmt",
     [](auto& b) {
         // The LIST chunk takes 8 + 24 bytes and pushes the fmt tag to 44. The cut at 56 leaves
         // that tag, its size and 4 of 16 body bytes, in a file still longer than a complete
         // header.
         insertAt(b, 12, std::string("LIST\x18\0\0\0", 8) + std::string(24, 'x'));
         b.resize(12 + 32 + 12);
     }},
    {"DataTagWithoutSize", [](auto& b) { b.resize(36 + 6); }},
};

class RejectedEdit : public testing::TestWithParam<EditCase> {};

TEST_P(RejectedEdit, GivesNoSamples) {
    std::vector<uint8_t> bytes = plainWave();
    GetParam().edit(bytes);
    EXPECT_TRUE(convertWave(bytes, stereo48k).empty());
}

INSTANTIATE_TEST_SUITE_P(WaveFile, RejectedEdit, testing::ValuesIn(rejectedEdits),
                         [](const auto& named) { return std::string(named.param.name); });

// Only the data chunk's own length counts: a file that ends inside it is cut short.
TEST(WaveFile, TellsAWaveWhoseDataIsCutShort) {
    std::vector<uint8_t> lastFrameGone = plainWave();
    // Takes away one mono frame while the data size still says 6 bytes, of which 4 remain.
    lastFrameGone.resize(lastFrameGone.size() - 2);
    std::vector<uint8_t> riffSizePastEnd = plainWave();
    putLe32(riffSizePastEnd, 4, 0xFFFFFFFF);
    EXPECT_TRUE(isWaveCutShort(lastFrameGone));
    EXPECT_FALSE(isWaveCutShort(plainWave()));
    EXPECT_FALSE(isWaveCutShort(riffSizePastEnd));
    EXPECT_FALSE(isWaveCutShort(std::vector<uint8_t>(60, 0)));  // no wave at all
}

TEST(WaveFile, RefusesWavesLongerThanThreeMinutesOfOutput) {
    // At 100 Hz out, three minutes are 18000 frames: 180 frames at 1 Hz fit, 181 do not.
    std::vector<int16_t> threeMinutes(180, 8);
    // Mono output makes the sample count equal the frame count: 180 * 100 = 18000.
    EXPECT_EQ(convertWave(waveBytes({.rate = 1}, threeMinutes), {100, 1}).size(), 18000u);
    threeMinutes.push_back(8);
    // One more input frame makes 18100, and the whole wave is refused, not trimmed to the limit.
    EXPECT_TRUE(convertWave(waveBytes({.rate = 1}, threeMinutes), {100, 1}).empty());
}

TEST(WaveFile, LoadsFromDiskAndFailsQuietlyWithoutAFile) {
    std::filesystem::path folder = testing::TempDir();
    std::string path = (folder / "wave_file_test.wav").string();
    std::vector<uint8_t> bytes = plainWave();
    ASSERT_TRUE(test::writeWholeFile(path, bytes));

    EXPECT_EQ(loadWaveFile(path.c_str(), stereo48k), (std::vector<int16_t>{1, 1, 2, 2, 3, 3}));
    // With the file gone, the path that just loaded becomes the case of a missing file.
    std::remove(path.c_str());
    EXPECT_TRUE(loadWaveFile(path.c_str(), stereo48k).empty());
    // A folder is a path that exists but cannot be read as a wave; it too must give an empty
    // result.
    EXPECT_TRUE(loadWaveFile(folder.string().c_str(), stereo48k).empty());
}

}  // namespace
}  // namespace tarblaze
