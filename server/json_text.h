/*
 * Quotes a string for JSON, escaping quotes, backslashes and control bytes and copying other bytes
 * unchanged, so UTF-8 text stays UTF-8.
 */
#pragma once
// JSON strings for the API's answers.

#include <cstdio>
#include <string>
#include <string_view>

namespace tarblaze::scores {

inline std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and be escaped as controls.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace tarblaze::scores
