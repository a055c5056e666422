#pragma once
// Text in double quotes, for the messages that name what the player wrote.

#include <string>
#include <string_view>

namespace tarblaze {

inline std::string inQuotes(std::string_view text) {
    // Appended, not a literal plus a temporary string: GCC 12 at -O3 takes that for an
    // overlapping copy (-Wrestrict).
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

}  // namespace tarblaze
