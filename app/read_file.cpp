#include "app/read_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tarblaze {

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::vector<uint8_t> readFileStart(const char* path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path, "rb"));
    if (file == nullptr) {
        return bytes;
    }
    // In chunks rather than by the size the file claims, which can change under us.
    constexpr size_t chunkBytes = size_t{1} << 16;
    while (bytes.size() < maxBytes) {
        const size_t start = bytes.size();
        const size_t wanted = std::min(chunkBytes, maxBytes - start);
        bytes.resize(start + wanted);
        const size_t got = std::fread(bytes.data() + start, 1, wanted, file.get());
        bytes.resize(start + got);
        if (got < wanted) {
            break;
        }
    }
    return bytes;
}

}  // namespace tarblaze
