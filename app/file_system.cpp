#include "app/file_system.h"

#include "app/folders.h"

namespace tarblaze {

bool isOwnFile(const std::string& path) {
    const size_t lastSeparator = path.rfind(pathSeparator);
    return lastSeparator != std::string::npos && entryKind(path) == EntryKind::file &&
           entryKind(path.substr(0, lastSeparator)) == EntryKind::folder;
}

}  // namespace tarblaze
