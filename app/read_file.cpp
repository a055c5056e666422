#include "app/read_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/file_system.h"

namespace tarblaze {

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::vector<uint8_t> readFileStart(const char* path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    const std::unique_ptr<std::FILE, FileClose> file(openFileForReading(path));
    if (file == nullptr) {
        return bytes;
    }
    // One buffer of the file's length, so a large file never needs room for more than
    // itself; a length that cannot be told (beyond what ftell holds) takes the cap.
    size_t length = maxBytes;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long end = std::ftell(file.get());
        if (end >= 0) {
            // At most maxBytes, which a size_t holds.
            length = static_cast<size_t>(
                std::min(static_cast<uint64_t>(end), static_cast<uint64_t>(maxBytes)));
        }
    }
    std::rewind(file.get());
    bytes.resize(length);
    bytes.resize(std::fread(bytes.data(), 1, length, file.get()));
    return bytes;
}

}  // namespace tarblaze
