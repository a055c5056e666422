#pragma once
// Whole files read into and written from memory, for the tests and the tools that
// build picture and wave files by hand.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze::test {

// Every byte of the file, as bytes or as a std::string; empty when it cannot be opened.
template <typename Bytes = std::vector<uint8_t>>
Bytes readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's content; false when it could not all be written.
inline bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
inline bool writeWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    return writeWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tarblaze::test
