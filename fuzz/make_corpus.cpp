// Writes the seed corpus of the fuzz targets from the game's own assets, cut down so
// that each seed runs fast: the small pictures whole, the road with only a few of its
// rows, the waves with their headers and a few hundred frames. Size fields are
// rewritten to match the cut, so every seed is a file the game accepts. Same bytes on
// every run (fuzz/make-corpus.sh).
//
//   make_corpus <assets folder> <corpus folder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/crc32.h"
#include "tests/support/little_endian.h"
#include "tests/support/whole_file.h"

namespace {

namespace fs = std::filesystem;
namespace assets = tarblaze::assets;
using Bytes = std::vector<uint8_t>;
using tarblaze::test::getLe32;
using tarblaze::test::putLe32;

// Every asset has bytes, so an empty read is a missing file.
Bytes readFile(const fs::path& path) {
    Bytes bytes = tarblaze::test::readWholeFile(path);
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        std::exit(1);
    }
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    if (!tarblaze::test::writeWholeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
}

// The picture's bottom rows only (rows are stored bottom-up), with its height, image
// size and file size fields made to match; bytes past the rows are kept, as the road
// has two.
Bytes bottomRowsOf(const Bytes& bitmap, uint32_t rows) {
    const uint32_t width = getLe32(bitmap, 18);
    const uint32_t height = getLe32(bitmap, 22);
    const uint32_t bitsPerPixel = bitmap.at(28);
    const uint32_t stride = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    const uint32_t pixelOffset = getLe32(bitmap, 10);
    const uint32_t imageSize = getLe32(bitmap, 34);
    const uint32_t beyondRows = imageSize - stride * height;
    const auto rowsEnd = bitmap.begin() + pixelOffset + stride * rows;
    Bytes cut(bitmap.begin(), rowsEnd);
    cut.insert(cut.end(), bitmap.end() - beyondRows, bitmap.end());
    putLe32(cut, 22, rows);
    putLe32(cut, 34, stride * rows + beyondRows);
    putLe32(cut, 2, static_cast<uint32_t>(cut.size()));
    return cut;
}

// The 44-byte header and the first frames, with the data and RIFF sizes made to match.
Bytes firstFramesOf(const Bytes& wave, uint32_t frames) {
    constexpr size_t headerBytes = 44;
    const uint32_t blockAlign = wave.at(32) | wave.at(33) << 8;
    const uint32_t dataBytes = frames * blockAlign;
    Bytes cut(wave.begin(), wave.begin() + headerBytes + dataBytes);
    putLe32(cut, 40, dataBytes);
    putLe32(cut, 4, static_cast<uint32_t>(cut.size() - 8));
    return cut;
}

// Seeds of the high-score target: the score as 4 bytes, then the entry texts.
Bytes tableSeed(uint32_t score, const std::string& lines) {
    Bytes seed(4);
    putLe32(seed, 0, score);
    seed.insert(seed.end(), lines.begin(), lines.end());
    return seed;
}

// Seeds of the native files' target: the byte that picks the file, then its bytes.
Bytes nativeFileSeed(uint8_t kind, const std::string& text) {
    Bytes seed = {kind};
    seed.insert(seed.end(), text.begin(), text.end());
    return seed;
}

// A replay of a few ticks with its checksum, after the byte that picks replays.
Bytes replaySeed() {
    Bytes replay = {'T', 'B', 'L', 'Z', 'R', 'P', 'L', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes ticks = {0x00, 0x01, 0x05, 0x02, 0x06, 0x08, 0x10, 0x04, 0x00, 0x03};
    putLe32(replay, 8, 1);
    putLe32(replay, 12, 20261218);
    putLe32(replay, 16, static_cast<uint32_t>(ticks.size()));
    replay.insert(replay.end(), ticks.begin(), ticks.end());
    replay.resize(replay.size() + 4);
    putLe32(replay, replay.size() - 4, tarblaze::crc32(std::span(replay).first(replay.size() - 4)));
    replay.insert(replay.begin(), 2);
    return replay;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path assetFolder = argv[1];
    const fs::path corpus = argv[2];

    const fs::path bitmaps = corpus / "fuzz_bitmap";
    fs::create_directories(bitmaps);
    for (const char* name : {assets::d0Bmp, assets::d1Bmp, assets::d2Bmp, assets::deadBmp,
                             assets::en0Bmp, assets::hpackBmp, assets::plyBmp}) {
        writeFile(bitmaps / name, readFile(assetFolder / name));
    }
    writeFile(bitmaps / "road-4-rows.bmp",
              bottomRowsOf(readFile(assetFolder / assets::roadBmp), 4));
    writeFile(bitmaps / "Govr-3-rows.bmp",
              bottomRowsOf(readFile(assetFolder / assets::govrBmp), 3));

    const fs::path waves = corpus / "fuzz_wave";
    fs::create_directories(waves);
    for (const std::string name : assets::dataFiles) {
        const size_t stem = name.size() - 4;
        if (name.compare(stem, 4, ".wav") == 0) {
            writeFile(waves / (name.substr(0, stem) + "-300-frames.wav"),
                      firstFramesOf(readFile(assetFolder / name), 300));
        }
    }

    const fs::path tables = corpus / "fuzz_high_scores";
    fs::create_directories(tables);
    writeFile(tables / "two-records-and-a-name", tableSeed(600, "0300 -->ANN\n0500 -->BOB\nCAROL"));
    writeFile(tables / "error-texts", tableSeed(2500, "REG_KEY_INVALID\nREG_KEY_NOT_EXIST\n"));
    writeFile(tables / "count-at-the-limit", tableSeed(100, "2147483647"));
    writeFile(tables / "negative-count-and-spaces", tableSeed(1, "-5\n   +0042 -->X"));
    writeFile(tables / "score-beyond-the-signed-range", tableSeed(4294967295u, "12300 -->NONAME"));

    const fs::path native = corpus / "fuzz_native_files";
    fs::create_directories(native);
    writeFile(native / "settings",
              nativeFileSeed(0,
                             "[display]\nscale = 2\nfullscreen = true\n[sound]\n"
                             "music volume = 40\neffects volume = 100\nmute = false\n"
                             "[keys]\nfire = Space\nfire = X\nhelp =\n[buttons]\npause = start\n"));
    writeFile(native / "settings-damaged",
              nativeFileSeed(0,
                             "# hand-edited\r\n[display]\nscale = 9\n[colours]\nroad = red\n"
                             "[sound]\nmute = maybe\nloud\n"));
    writeFile(native / "high-scores",
              nativeFileSeed(1, "tarblaze high scores 1\n0300 -->ANN\n0500 -->BOB\n"));
    writeFile(native / "high-scores-damaged",
              nativeFileSeed(1, "tarblaze high scores 2\n0300 -->ANN\n300 -->X\n\x01\n0500 -->B"));
    writeFile(native / "replay", replaySeed());
    return 0;
}
