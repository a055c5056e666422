#pragma once
// Text in double quotes, for the messages that name what the player wrote.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarblaze {

// The length of the UTF-8 sequence at the start of text; 0 when no whole one is there.
inline size_t utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// The text with its control characters written out ("\x1b", "\0", "\u009b"), so that
// printing it can neither cut a message short nor drive the terminal. The C1 controls
// count too: as UTF-8 (U+0080 to U+009F), and as lone bytes, which an 8-bit terminal
// takes for them. Any other character is kept as it is.
inline std::string withControlsEscaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    char escaped[8];
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const size_t length = byte < 0x80 ? 1 : utf8SequenceLength(text.substr(at));
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned char>(text[at + 1]));
            result += escaped;
        } else if (byte == 0) {
            result += "\\0";
        } else if (byte < 0x20 || byte == 0x7f || (length == 0 && byte < 0xA0)) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            result += escaped;
        } else {
            result += text.substr(at, std::max<size_t>(length, 1));
        }
        at += std::max<size_t>(length, 1);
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
