#pragma once
// The program's paths are UTF-8; the system's wide-character calls take UTF-16.

#include <string>
#include <string_view>

namespace tarblaze {

// The UTF-16 form of a UTF-8 path for the wide-character file calls. An absolute path
// gets the \\?\ prefix, which lifts the old limit of 260 characters.
std::wstring widePath(std::string_view path);

// UTF-8 of a wide-character text.
std::string utf8Of(std::wstring_view text);

}  // namespace tarblaze
