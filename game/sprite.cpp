#include "game/sprite.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "app/byte_reader.h"
#include "app/data_source.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// File header and information header: all the sprite loader reads itself.
constexpr size_t bitmapHeadersBytes = 54;
constexpr size_t widthField = 18;

}  // namespace

void loadSprite(Actor& actor, const char* name) {
    std::vector<uint8_t> file;
    try {
        file = readDataFile(name != nullptr ? name : "", maxBitmapFileBytes);
    } catch (const std::bad_alloc&) {
        file.clear();
    }
    // The size comes from the headers alone; a missing or short file reads as zeros from
    // where it ends.
    std::array<uint8_t, bitmapHeadersBytes> headers{};
    std::copy_n(file.begin(), std::min(file.size(), headers.size()), headers.begin());
    ByteReader reader(headers);
    reader.seek(widthField);
    const int32_t width = reader.i32();
    const int32_t height = reader.i32();

    actor.image.reset();
    if (Image* created = createImage(width, height)) {
        actor.image = std::shared_ptr<Image>(created, ImageRelease{});
    }
    actor.width = static_cast<int8_t>(width);
    actor.height = static_cast<int8_t>(height);
    if (actor.image != nullptr) {
        decodeBitmap(file, actor.image.get());
    }
}

}  // namespace tarblaze
