#include "app/win32_exe_folder.h"

#include <windows.h>

namespace tarblaze {

namespace {
// The longest path the system can hand out, with its terminator.
constexpr DWORD longestModuleName = 32768;
}  // namespace

std::string executableFolder() {
    // GetModuleFileNameA cuts a name that does not fit without failing; a cut name
    // would put the data folder into one of the executable's parent folders.
    std::string name;
    for (DWORD size = MAX_PATH;; size *= 2) {
        name.resize(size);
        DWORD length = GetModuleFileNameA(nullptr, name.data(), size);
        if (length == 0) {
            return {};
        }
        if (length < size) {
            name.resize(length);
            break;
        }
        if (size >= longestModuleName) {
            return {};
        }
    }
    size_t lastBackslash = name.rfind('\\');
    return lastBackslash == std::string::npos ? std::string() : name.substr(0, lastBackslash);
}

}  // namespace tarblaze
