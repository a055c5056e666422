#pragma once
// Reads a whole file, or its start, into memory with a bound on the bytes taken.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarblaze {

// The first maxBytes bytes of the regular file at path (all of a shorter file); empty
// when it cannot be opened or is no regular file (see openFileForReading). The path is
// UTF-8.
std::vector<uint8_t> readFileStart(const char* path, size_t maxBytes);

}  // namespace tarblaze
