/*
 * Builds BMP, WAVE and icon files as byte vectors in memory, then writes them out whole. Every
 * number goes through the little-endian helpers, so the result does not depend on the host's byte
 * order or struct padding. Sizes and offsets are computed before the data they describe, and must
 * change together with it. Pictures are stored bottom row first, in blue, green, red order.
 */
#include "formats.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace assetgen {

namespace {

// Low byte first. Bits above 16 are dropped, so 0x12345 is written as 45 23.
void put16(Bytes& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// The array reference accepts only four-letter literals; their terminator is not written.
void putTag(Bytes& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// Shared by BMPs and icon images. A positive height tells readers that the rows run bottom-up.
void putInfoHeader(Bytes& out, int width, int height, int bits, uint32_t imageSize) {
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);     // planes
    put16(out, bits);  // bits per pixel
    put32(out, 0);     // no compression
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 0);  // colours used: none in the table
    put32(out, 0);
}

Bytes encodeBmp(const Canvas& picture, int bytesPerPixel, uint32_t extraTail) {
    // Rounds up to a multiple of 4: 362 pixels at 3 bytes are 1086, stored as 1088.
    const uint32_t rowBytes = (picture.width() * bytesPerPixel + 3) / 4 * 4;
    const uint32_t imageSize = rowBytes * picture.height() + extraTail;
    Bytes out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + imageSize);
    put32(out, 0);
    put32(out, 54);
    putInfoHeader(out, picture.width(), picture.height(), bytesPerPixel * 8,
                  bytesPerPixel == 4 ? imageSize : rowBytes * picture.height());
    for (int y = picture.height() - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb c = picture.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            if (bytesPerPixel == 4) {
                out.push_back(0);
            }
        }
        // Fills the row's padding with zeros; at 4 bytes per pixel there is none.
        out.resize(rowStart + rowBytes, 0);
    }
    out.resize(out.size() + extraTail, 0);
    return out;
}

// 6x6x6 colour cube, then a grey ramp and a few warm tones for the flame.
std::vector<Rgb> iconPalette() {
    std::vector<Rgb> palette;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                palette.push_back(Rgb{uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
            }
        }
    }
    // The cube takes 216 entries, leaving i from 0 to 39: 24 greys from 8 to 146, then 16 tones
    // from red (255, 0, 0) to orange (255, 210, 0).
    for (int i = 0; palette.size() < 256; ++i) {
        const uint8_t v = static_cast<uint8_t>(8 + i * 6);
        palette.push_back(i < 24 ? Rgb{v, v, v} : Rgb{255, uint8_t((i - 24) * 14), 0});
    }
    return palette;
}

uint8_t nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less keeps the first of equal entries: pure red gives 180 from the cube, not
        // its repeat at 240. With at most 256 entries the index fits a byte.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

Bytes encodeIconImage(const Canvas& picture, const std::vector<Rgb>& palette) {
    const int w = picture.width(), h = picture.height();
    // Colour rows use a byte per pixel and mask rows a bit, both padded to 4 bytes. A width of 48
    // gives 48 and 8.
    const uint32_t pixelRow = (w + 3) / 4 * 4, maskRow = (w + 31) / 32 * 4;
    Bytes out;
    // The height counts the colour rows and the mask rows together.
    putInfoHeader(out, w, 2 * h, 8, (pixelRow + maskRow) * h);
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < w; ++x) {
            // Transparent pixels must use index 0, black: the mask keeps the background and the
            // colour is then XORed onto it, so another colour would show.
            out.push_back(picture.at(x, y) == magenta ? 0 : nearest(palette, picture.at(x, y)));
        }
        out.resize(rowStart + pixelRow, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        out.resize(rowStart + maskRow, 0);
        for (int x = 0; x < w; ++x) {
            if (picture.at(x, y) == magenta) {
                // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1. Bits left at 0
                // are opaque.
                out[rowStart + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    return out;
}

}  // namespace

Bytes encodeBmp24(const Canvas& picture) {
    return encodeBmp(picture, 3, 0);
}

Bytes encodeBmp32(const Canvas& picture, uint32_t extraTail) {
    return encodeBmp(picture, 4, extraTail);
}

Bytes encodeWave(const std::vector<int16_t>& samples, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: the 44 header bytes less the first 8, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then below it bytes per frame, at 2 bytes a sample.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) {
        // The cast keeps the two's complement bits, so -2 is written as FE FF.
        put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

Bytes encodeIcon(const std::vector<Canvas>& images) {
    const std::vector<Rgb> palette = iconPalette();
    // All images are encoded first, because the directory ahead of them needs their sizes.
    std::vector<Bytes> encoded;
    for (const Canvas& image : images) {
        encoded.push_back(encodeIconImage(image, palette));
    }
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, at 54 for three images.
    // The data must follow in the directory's order for the running offset to hold.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // A size of 256 becomes 0 in the cast, which is how the icon format writes 256.
        out.push_back(static_cast<uint8_t>(images[i].width()));
        out.push_back(static_cast<uint8_t>(images[i].height()));
        out.push_back(0);  // 256 colours
        out.push_back(0);
        put16(out, 1);
        put16(out, 8);
        put32(out, static_cast<uint32_t>(encoded[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(encoded[i].size());
    }
    for (const Bytes& image : encoded) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Closing is checked too, since buffered bytes may reach the disk only then and fail there. A
    // failure ends the program, so callers need no error path.
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace assetgen
