#pragma once
// A query value as a URL carries it: letters, digits and - _ . ~ as they are, every
// other byte as %XX. Judged by byte, never by the locale.

#include <cstdio>
#include <string>
#include <string_view>

namespace tarblaze {

inline std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z') || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            encoded += hex;
        }
    }
    return encoded;
}

}  // namespace tarblaze
