/*
 * Checks that a path names a regular file lying directly in a real folder.
 */
#include "app/file_system.h"

namespace tarblaze {

namespace {
#if defined(_WIN32)
constexpr char separators[] = "\\/";  // the system takes either
#else
constexpr char separators[] = "/";
#endif
}  // namespace

bool isOwnFile(const std::string& path) {
    // A path without a separator has no folder part to check, so it is refused.
    const size_t lastSeparator = path.find_last_of(separators);
    return lastSeparator != std::string::npos && entryKind(path) == EntryKind::file &&
           entryKind(path.substr(0, lastSeparator)) == EntryKind::folder;
}

}  // namespace tarblaze
