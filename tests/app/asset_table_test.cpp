/*
 * The tests compare the table of embedded files with expectations written out here: row order,
 * bytes, headers, loudness and colours. Two lists of cases drive the first half; each test looks
 * its row up by name, decodes the header from the row's bytes and checks it against the case. The
 * picture tests decode whole bitmaps and count or probe pixels of the transparent colour, magenta.
 * Rows are only read, so the tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "asset_formats.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

using test::readWholeFile;

// The expected shape of one bitmap. These numbers are stated independently of the embedded bytes,
// so a resized or re-saved picture fails until its row here is changed too.
struct PictureCase {
    const char* name;
    int width, height, bits;
};
// The row order test builds its expected names from this list and from the sounds, so a picture
// added to the table needs an entry here as well.
constexpr PictureCase pictures[] = {
    {assets::d0Bmp, 30, 28, 24},      {assets::d1Bmp, 50, 46, 24},
    {assets::d2Bmp, 70, 64, 24},      {assets::deadBmp, 42, 42, 24},
    {assets::en0Bmp, 32, 30, 24},     {assets::en1Bmp, 32, 30, 24},
    {assets::en2Bmp, 32, 30, 24},     {assets::govrBmp, 256, 513, 24},
    {assets::govrWBmp, 256, 513, 24}, {assets::hpackBmp, 25, 25, 24},
    {assets::plyBmp, 30, 56, 24},     {assets::psBmp, 256, 513, 24},
    {assets::roadBmp, 256, 513, 32},
};

struct SoundCase {
    const char* name;
    int channels, rate;
    // Rounded playing time, compared with a tolerance of 0.05 s.
    double seconds;
};
constexpr SoundCase sounds[] = {
    {assets::crashWav, 2, 44100, 2.17}, {assets::explodeWav, 1, 22050, 0.98},
    {assets::fireWav, 1, 22050, 0.97},  {assets::fire2Wav, 1, 22050, 0.89},
    {assets::musicWav, 2, 44100, 34.4},
};

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every picture and sound above and, in the Windows build, the plug-in: alphabetically,
// ignoring case ("plug-mm.dll" between "music.wav" and "ply.bmp").
TEST(AssetTable, HasItsRowsInTheFixedOrder) {
    std::vector<std::string> expected;
    for (const PictureCase& c : pictures) {
        expected.push_back(c.name);
    }
    for (const SoundCase& c : sounds) {
        expected.push_back(c.name);
    }
#if defined(TARBLAZE_PLUGIN_FILE)
    expected.push_back(assets::plugMmDll);
#endif
    // Sorting here lets the two lists above stay in any order; only the table's own order is under
    // test.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return lowerCase(a) < lowerCase(b);
    });
    std::vector<std::string> names;
    for (const AssetRow& row : assetTable()) {
        names.push_back(row.name);
    }
    // Comparing whole vectors catches a missing, extra, repeated or misplaced row alike.
    EXPECT_EQ(names, expected);
}

// The file each row was embedded from.
std::string sourcePath(const AssetRow& row) {
#if defined(TARBLAZE_PLUGIN_FILE)
    // Converting to std::string compares the characters; two plain char pointers would compare
    // addresses.
    if (std::string(row.name) == assets::plugMmDll) {
        return TARBLAZE_PLUGIN_FILE;
    }
#endif
    return std::string(TARBLAZE_ASSET_DIR) + "/" + row.name;
}

TEST(AssetTable, EveryRowHoldsItsSourceFileByteForByte) {
    for (const AssetRow& row : assetTable()) {
        const std::vector<uint8_t> source = readWholeFile(sourcePath(row));
        // An empty source would equal an empty row, so it is refused before the comparison.
        ASSERT_FALSE(source.empty()) << sourcePath(row);
        EXPECT_TRUE(source == std::vector<uint8_t>(row.bytes, row.bytes + row.size)) << row.name;
    }
}

TEST(AssetTable, PicturesHaveTheSizesAndHeadersTheLoaderReads) {
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.name);
        const AssetRow* row = findRow(c.name);
        ASSERT_NE(row, nullptr);
        const BmpHeader h = readBmpHeader(bytesOf(*row));
        // Bitmap rows are padded to a multiple of four bytes. A 24-bit row 30 pixels wide takes 90
        // bytes and is stored as 92; at 32 bits the padding is always zero.
        const uint32_t rowBytes = (c.width * c.bits / 8 + 3) / 4 * 4;
        const uint32_t pixelBytes = rowBytes * c.height;
        // Only the road carries two bytes past its rows.
        const uint32_t tail = c.bits == 32 ? 2 : 0;
        EXPECT_EQ(h.signature, "BM");
        EXPECT_EQ(h.fileSize, row->size);
        // For d0Bmp this is 54 + 92 * 28 = 2630 bytes.
        EXPECT_EQ(row->size, 54 + pixelBytes + tail);
        EXPECT_EQ(h.reserved, 0u);
        EXPECT_EQ(h.pixelOffset, 54u);
        EXPECT_EQ(h.infoSize, 40u);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);  // positive: rows stored bottom-up
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.bitsPerPixel, c.bits);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_EQ(h.paletteColours, 0u);
        if (c.bits == 32) {
            EXPECT_EQ(h.imageSize, pixelBytes + tail);
        }
    }
}

TEST(AssetTable, RoadEndsWithTwoZeroBytesCountedByItsImageSize) {
    const AssetRow* road = findRow(assets::roadBmp);
    ASSERT_NE(road, nullptr);
    // 256 pixels of 4 bytes in 513 rows make 525312 bytes; the two extra give the 525314 below,
    // and the 54 header bytes bring the file to 525368.
    EXPECT_EQ(road->size, 525368u);
    EXPECT_EQ(readBmpHeader(bytesOf(*road)).imageSize, 525314u);
    EXPECT_EQ(road->bytes[road->size - 2], 0);
    EXPECT_EQ(road->bytes[road->size - 1], 0);
}

TEST(AssetTable, SoundsArePcmWavesOfTwoChunks) {
    for (const SoundCase& c : sounds) {
        SCOPED_TRACE(c.name);
        const AssetRow* row = findRow(c.name);
        ASSERT_NE(row, nullptr);
        const WaveHeader h = readWaveHeader(bytesOf(*row));
        EXPECT_EQ(h.riff, "RIFF");
        // The RIFF size leaves out the 8 bytes of its own tag and size field.
        EXPECT_EQ(h.riffSize + 8, row->size);
        EXPECT_EQ(h.wave, "WAVE");
        EXPECT_EQ(h.fmt, "fmt ");
        EXPECT_EQ(h.fmtSize, 16u);
        EXPECT_EQ(h.formatTag, 1);
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_EQ(h.rate, static_cast<uint32_t>(c.rate));
        EXPECT_EQ(h.bitsPerSample, 16);
        // One frame holds a 16-bit sample for each channel, so 2 bytes in mono and 4 in stereo;
        // times the rate, 44100 Hz stereo gives 176400 bytes a second.
        EXPECT_EQ(h.blockAlign, c.channels * 2);
        EXPECT_EQ(h.byteRate, static_cast<uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(h.data, "data");
        EXPECT_EQ(h.dataSize + 44, row->size);  // the samples follow the 44 header bytes
        const double seconds = static_cast<double>(h.dataSize) / h.byteRate;
        EXPECT_NEAR(seconds, c.seconds, 0.05);
    }
}

// Loud enough to hear, with room left for the mixer to add the effects to the music.
TEST(AssetTable, SoundsPeakBetweenMinus20AndMinus3Decibels) {
    for (const SoundCase& c : sounds) {
        const AssetRow* row = findRow(c.name);
        ASSERT_NE(row, nullptr);
        int peak = 0;
        // Starts after the header and steps one sample at a time, so stereo channels are both
        // covered. Testing i + 1 keeps the second byte of the pair inside the row.
        for (uint32_t i = 44; i + 1 < row->size; i += 2) {
            // Little-endian bytes are joined, then the cast restores the sign: 0x00, 0x80 becomes
            // -32768. The result is held in an int, so std::abs can return 32768.
            const int sample = static_cast<int16_t>(row->bytes[i] | row->bytes[i + 1] << 8);
            peak = std::max(peak, std::abs(sample));
        }
        // Decibels relative to full scale: the limits admit peaks from about 3277 to 23197. A
        // silent file gives minus infinity and fails the lower limit.
        const double decibels = 20 * std::log10(peak / 32768.0);
        EXPECT_GT(decibels, -20.0) << c.name;
        EXPECT_LT(decibels, -3.0) << c.name;
    }
}

#if defined(TARBLAZE_PLUGIN_FILE)
TEST(AssetTable, PluginRowIsAWindowsLibrary) {
    const AssetRow* plugin = findRow(assets::plugMmDll);
    ASSERT_NE(plugin, nullptr);
    // ASSERT rather than EXPECT, so a short row ends the test before its bytes are indexed.
    ASSERT_GT(plugin->size, 64u);
    EXPECT_EQ(plugin->bytes[0], 'M');
    EXPECT_EQ(plugin->bytes[1], 'Z');
}
#endif

// What the game shows of each picture: where the road shows through and where not.
uint32_t countMagenta(const Picture& p) {
    uint32_t count = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The comparison adds 1 for a match and 0 otherwise.
            count += p.at(x, y) == magentaRgb;
        }
    }
    return count;
}

TEST(AssetPictures, WreckDrawsNothing) {
    const Picture p = picture(*findRow(assets::deadBmp));
    EXPECT_EQ(countMagenta(p), static_cast<uint32_t>(p.width * p.height));
}

TEST(AssetPictures, HealthPackAndRoadHaveNoTransparentPixel) {
    for (const char* name : {assets::hpackBmp, assets::roadBmp}) {
        EXPECT_EQ(countMagenta(picture(*findRow(name))), 0u) << name;
    }
}

TEST(AssetPictures, HealthPackHasABlackBorder) {
    const Picture p = picture(*findRow(assets::hpackBmp));
    // One index walks all four edges, which works because this picture is square, 25 by 25. The OR
    // is zero only when all four pixels are black.
    for (int i = 0; i < p.width; ++i) {
        EXPECT_EQ(p.at(i, 0) | p.at(i, p.height - 1) | p.at(0, i) | p.at(p.width - 1, i), 0u);
    }
}

TEST(AssetPictures, SpritesStandOnTransparentCorners) {
    for (const char* name : {assets::d0Bmp, assets::d1Bmp, assets::d2Bmp, assets::en0Bmp,
                             assets::en1Bmp, assets::en2Bmp}) {
        const Picture p = picture(*findRow(name));
        // The first corner is spelled std::pair so that the list's type can be deduced; bare
        // braces alone would not compile.
        for (auto [x, y] :
             {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
            EXPECT_EQ(p.at(x, y), magentaRgb) << name << " at " << x << "," << y;
        }
        // ...and show something in the middle.
        EXPECT_NE(p.at(p.width / 2, p.height / 2), magentaRgb) << name;
    }
    // Only the two upper corners are checked for this one, unlike the six above.
    const Picture player = picture(*findRow(assets::plyBmp));
    EXPECT_EQ(player.at(0, 0), magentaRgb);
    EXPECT_EQ(player.at(player.width - 1, 0), magentaRgb);
    EXPECT_NE(player.at(player.width / 2, player.height / 2), magentaRgb);
}

TEST(AssetPictures, OverlaysAreMostlyTransparentWithLettering) {
    for (const char* name : {assets::govrBmp, assets::govrWBmp, assets::psBmp}) {
        const Picture p = picture(*findRow(name));
        // With 256 * 513 = 131328 pixels, the count must lie above 105062 and below 129328, so
        // more than 2000 pixels show something.
        const uint32_t transparent = countMagenta(p), all = p.width * p.height;
        EXPECT_GT(transparent, all * 8 / 10) << name;
        EXPECT_LT(transparent, all - 2000) << name;
    }
}

TEST(AssetPictures, RoadRepeatsEvery512RowsSoItScrollsWithoutASeam) {
    const Picture road = picture(*findRow(assets::roadBmp));
    // Rows 0 and 512 are the first and last of the 513, so the picture's two ends must match in
    // every column.
    for (int x = 0; x < road.width; ++x) {
        ASSERT_EQ(road.at(x, 0), road.at(x, 512)) << "column " << x;
    }
}

}  // namespace
}  // namespace tarblaze
