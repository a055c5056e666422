/*
 * Builds a whole PNG in memory and then writes it with one call. Each row of pixels becomes a zero
 * filter byte and its colour bytes, zlibStored wraps the rows in a zlib stream, and putChunk
 * frames that stream as IDAT between IHDR and IEND. The numbers of the PNG and zlib layers go out
 * high byte first through putBig32, while the lengths inside a stored block go low byte first.
 */
#include "tools/png_file.h"

#include <cstdio>
#include <vector>

#include "app/crc32.h"

namespace tarblaze {

namespace {

using Bytes = std::vector<uint8_t>;

void putBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
    putBig32(out, static_cast<uint32_t>(body.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers the type and the body but not the length. It is worked out before
    // putBig32 grows the buffer, so the span is still valid when read.
    putBig32(out, crc32(std::span(out).subspan(typeStart)));
}

// zlib stream of stored deflate blocks, each at most 65535 bytes.
Bytes zlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    size_t offset = 0;
    // The body runs once even for empty input, since the stream needs a block marked as last.
    // 70000 bytes give a block of 65535 with flag 0 and one of 4465 with flag 1.
    do {
        const size_t length = std::min<size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    putBig32(out, adler32(raw));
    return out;
}

}  // namespace

bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
              PngAlpha alpha) {
    if (width < 1 || height < 1 || pixels.size() < static_cast<size_t>(width) * height) {
        return false;
    }
    const bool withAlpha = alpha == PngAlpha::kept;
    Bytes raw;
    raw.reserve((static_cast<size_t>(width) * (withAlpha ? 4 : 3) + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            if (withAlpha) {
                raw.push_back(static_cast<uint8_t>(p >> 24));
            }
        }
    }
    Bytes header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    // 8 bits, RGB or RGBA, deflate, no filter, no interlace
    header.insert(header.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStored(raw));
    putChunk(file, "IEND", {});

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    // The file is closed even after a short write, and a failing close counts too, because
    // buffered bytes may reach the disk only then.
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace tarblaze
