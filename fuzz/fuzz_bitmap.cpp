// Pictures of the data folder as the game meets them: decoded into an Image of a fixed
// size, and loaded from a file by the sprite loader, which sizes the Image from the
// file's own header. Every Image is then drawn with the fast copy and with the
// pixel-by-pixel rule, which must agree wherever the picture lands.

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "app/byte_reader.h"
#include "app/folders.h"
#include "fuzz/require.h"
#include "game/actor.h"
#include "game/sprite.h"
#include "tests/support/draw_reference.h"
#include "tests/support/scoped_folder.h"
#include "tests/support/whole_file.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

// Small, so that pictures hang over every edge.
constexpr int32_t frameSide = 64;
// Header sizes above this many pixels are passed over: such an Image costs only time
// to fill, and the size caps have tests of their own.
constexpr int64_t largestFuzzedPixels = int64_t{1} << 18;

struct Place {
    float x, y;
};
constexpr Place places[] = {{0.0f, 0.0f}, {-7.5f, -3.0f}, {frameSide - 5.0f, frameSide - 9.4f}};

void checkDrawing(const Image* image) {
    for (const Place& place : places) {
        clearFrameBuffer();
        drawImage(image, place.x, place.y);
        const std::vector<uint32_t> fast(frameBufferPixels(),
                                         frameBufferPixels() + frameSide * frameSide);
        clearFrameBuffer();
        drawImageReference(image, place.x, place.y);
        if (!std::equal(fast.begin(), fast.end(), frameBufferPixels())) {
            std::fprintf(stderr, "drawImage differs from the drawing rule at (%g, %g)\n", place.x,
                         place.y);
            abort();
        }
    }
}

// The header size the sprite loader reads, zeros past the end of a short file.
bool worthAnImage(std::span<const uint8_t> file) {
    ByteReader reader(file.first(std::min<size_t>(file.size(), 26)));
    reader.seek(18);
    const int64_t width = reader.i32();
    const int64_t height = reader.i32();
    return width * height <= largestFuzzedPixels;
}

// The data folder of a scratch folder standing in for the executable's.
void setUpOnce() {
    setupFrameBuffer(frameSide, frameSide);
    static const test::ScopedFolder folder("fuzz-bitmap");
    setExeFolder(folder.path().string());
    std::filesystem::create_directory(dataFolder());
}

void writeDataFile(const char* name, std::span<const uint8_t> bytes) {
    require(test::writeWholeFile(
                dataFilePath(name),
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
            "cannot write the picture into the data folder");
}

}  // namespace
}  // namespace tarblaze

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarblaze;
    static const bool ready = (setUpOnce(), true);
    (void)ready;
    const std::span<const uint8_t> file(data, size);

    // A fixed size: only the corner that both sizes share is written.
    const OwnedImage fixed(createImage(30, 28));
    decodeBitmap(file, fixed.get());
    checkDrawing(fixed.get());

    if (!worthAnImage(file)) {
        return 0;
    }
    writeDataFile("fuzz.bmp", file);
    Actor actor;
    loadSprite(actor, "fuzz.bmp");
    checkDrawing(actor.image.get());
    return 0;
}
