// What it implements: native/sdl_window_icon.h, reading the icon file's own pictures
// (device-independent bitmaps with a transparency mask) and handing one to SDL.

#include "native/sdl_window_icon.h"

#include <SDL.h>

#include "app/byte_reader.h"
#include "app/embedded_file.h"

// TARBLAZE_ICON_FILE comes from the build as an absolute path.
TARBLAZE_EMBED_FILE(tarblaze_windowIcon, TARBLAZE_ICON_FILE);

namespace tarblaze {

namespace {

constexpr int32_t largestIconSide = 256;
constexpr uint32_t bitmapHeaderBytes = 40;

size_t rowBytes(int32_t width, int32_t bitsPerPixel) {
    return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// One picture: a bitmap header, an 8-bit picture's palette, the colour rows and the
// mask rows, both bottom to top. Empty when it is of another kind or cut short.
IconPicture readPicture(std::span<const uint8_t> picture) {
    ByteReader reader(picture);
    const uint32_t headerBytes = reader.u32();
    const int32_t width = reader.i32();
    const int32_t doubledHeight = reader.i32();  // the colour rows and the mask's
    reader.u16();                                // planes
    const int32_t bits = reader.u16();
    if (reader.overrun() || headerBytes != bitmapHeaderBytes || width < 1 ||
        width > largestIconSide || doubledHeight < 2 || doubledHeight > 2 * largestIconSide ||
        (bits != 8 && bits != 32)) {
        return {};
    }
    const int32_t height = doubledHeight / 2;
    reader.seek(headerBytes);
    std::span<const uint8_t> palette;
    if (bits == 8) {
        palette = reader.bytes(256 * 4);
    }
    const std::span<const uint8_t> colours = reader.bytes(rowBytes(width, bits) * height);
    const std::span<const uint8_t> mask = reader.bytes(rowBytes(width, 1) * height);
    if (reader.overrun()) {
        return {};
    }
    IconPicture icon{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (int32_t y = 0; y < height; ++y) {
        const size_t stored = static_cast<size_t>(height - 1 - y);
        const uint8_t* colourRow = colours.data() + stored * rowBytes(width, bits);
        const uint8_t* maskRow = mask.data() + stored * rowBytes(width, 1);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* bgr = bits == 8 ? palette.data() + 4 * colourRow[x] : colourRow + 4 * x;
            const bool clear = (maskRow[x / 8] >> (7 - x % 8) & 1) != 0;
            // A 32-bit picture brings its own alpha; the mask still clears.
            const uint32_t alpha = clear ? 0 : bits == 32 ? bgr[3] : 0xFF;
            icon.pixels[static_cast<size_t>(y) * width + x] =
                alpha << 24 | uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
        }
    }
    return icon;
}

}  // namespace

IconPicture largestIconPicture(std::span<const uint8_t> iconFile) {
    ByteReader reader(iconFile);
    reader.u16();  // reserved
    const uint16_t type = reader.u16();
    const uint16_t count = reader.u16();
    IconPicture largest;
    if (reader.overrun() || type != 1) {
        return largest;
    }
    for (uint16_t entry = 0; entry < count; ++entry) {
        reader.seek(6 + size_t{entry} * 16 + 8);
        const uint32_t size = reader.u32();
        const uint32_t offset = reader.u32();
        if (reader.overrun() || offset > iconFile.size() || size > iconFile.size() - offset) {
            continue;
        }
        IconPicture picture = readPicture(iconFile.subspan(offset, size));
        if (picture.width > largest.width) {
            largest = std::move(picture);
        }
    }
    return largest;
}

void setWindowIcon(SDL_Window* window) {
    IconPicture icon = largestIconPicture(
        {tarblaze_windowIcon_begin,
         static_cast<size_t>(tarblaze_windowIcon_end - tarblaze_windowIcon_begin)});
    if (icon.pixels.empty()) {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);  // copied by SDL
        SDL_FreeSurface(surface);
    }
}

}  // namespace tarblaze
