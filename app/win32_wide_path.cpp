#include "app/win32_wide_path.h"

#include <windows.h>

#include <algorithm>

namespace tarblaze {

std::wstring widePath(std::string_view path) {
    std::wstring wide(path.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
    // The system takes '/' as a separator too, but not in the \\?\ form, and where an
    // entry leads is compared by its path: one separator throughout.
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    if (wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\') {
        wide.insert(0, L"\\\\?\\");
    } else if (wide.size() >= 3 && wide[0] == L'\\' && wide[1] == L'\\' && wide[2] != L'?' &&
               wide[2] != L'.') {
        wide.replace(0, 2, L"\\\\?\\UNC\\");
    }
    return wide;
}

std::string utf8Of(std::wstring_view text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length, nullptr, nullptr);
    return result;
}

}  // namespace tarblaze
