#include "app/win32_exe_folder.h"

#include <windows.h>

#include "app/win32_wide_path.h"

namespace tarblaze {

namespace {
// The longest path the system can hand out, with its terminator.
constexpr DWORD longestModuleName = 32768;
}  // namespace

std::string executableFolder() {
    // In wide characters, so a folder outside the ANSI code page keeps its name.
    // GetModuleFileNameW cuts a name that does not fit without failing; a cut name
    // would put the data folder into one of the executable's parent folders.
    std::wstring name;
    for (DWORD size = MAX_PATH;; size *= 2) {
        name.resize(size);
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), size);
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
    const size_t lastBackslash = name.rfind(L'\\');
    return lastBackslash == std::wstring::npos
               ? std::string()
               : utf8Of(std::wstring_view(name).substr(0, lastBackslash));
}

}  // namespace tarblaze
