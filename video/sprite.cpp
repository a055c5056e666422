#include "video/sprite.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/byte_reader.h"
#include "app/folders.h"
#include "app/read_file.h"

namespace tarblaze {

namespace {

// The path lives in a 2000-byte text buffer.
constexpr size_t maxPathChars = 1999;
// File header and information header: all the sprite loader reads itself.
constexpr size_t bitmapHeadersBytes = 54;
constexpr size_t widthField = 18;

}  // namespace

void loadSprite(Actor& actor, const char* name) {
    std::string path = dataFilePath(name != nullptr ? name : "");
    if (path.size() > maxPathChars) {
        path.resize(maxPathChars);
    }
    // A missing or short file reads as zeros from where it ends.
    std::array<uint8_t, bitmapHeadersBytes> headers{};
    const std::vector<uint8_t> start = readFileStart(path.c_str(), headers.size());
    std::copy(start.begin(), start.end(), headers.begin());
    ByteReader reader(headers);
    reader.seek(widthField);
    const int32_t width = reader.i32();
    const int32_t height = reader.i32();

    actor.image.reset();
    actor.image.reset(createImage(width, height));
    actor.width = static_cast<int8_t>(width);
    actor.height = static_cast<int8_t>(height);
    if (actor.image != nullptr) {
        loadBitmap(path.c_str(), actor.image.get());
    }
}

}  // namespace tarblaze
