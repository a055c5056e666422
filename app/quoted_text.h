#pragma once
// Text in double quotes, for the messages that name what the player wrote.

#include <cstdio>
#include <string>
#include <string_view>

namespace tarblaze {

// The text with its control characters written out ("\x1b", "\0"), so that printing it
// can neither cut a message short nor drive the terminal.
inline std::string withControlsEscaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            result += "\\0";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result;
}

inline std::string inQuotes(std::string_view text) {
    // Appended, not a literal plus a temporary string: GCC 12 at -O3 takes that for an
    // overlapping copy (-Wrestrict).
    std::string result(1, '"');
    result += withControlsEscaped(text);
    result += '"';
    return result;
}

}  // namespace tarblaze
