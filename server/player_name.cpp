/*
 * Decides whether a name may be shown by decoding it one code point at a time and testing each
 * against character classes. The first offence ends the scan and gives the reason. Spaces of all
 * listed kinds are allowed, but a name needs at least one character that is not a space.
 */
#include "server/player_name.h"

#include <cstdint>
#include <optional>

namespace tarblaze::scores {

namespace {

// The next code point of well-formed UTF-8, advancing at; empty for anything else.
std::optional<char32_t> nextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, so this
    // overlong form of "/" is refused.
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // The caller keeps at below text.size(), so the subtraction cannot wrap; it stops a sequence
    // cut off at the end from being read past.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        value = value << 6 | (byte(at + i) & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return value;
}

// Besides the ASCII and C1 controls, this covers the Unicode line and paragraph separators, which
// could break a row.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Characters drawn as nothing, or as a blank that is not a space.
bool isInvisible(char32_t c) {
    // Single code points outside the ranges below, apart from 0x180E; among them are the soft
    // hyphen, the Hangul fillers and the blank Braille pattern.
    constexpr char32_t singles[] = {0x00AD, 0x034F, 0x115F, 0x1160, 0x17B4, 0x17B5,
                                    0x180E, 0x3164, 0xFEFF, 0xFFA0, 0x2800};
    for (char32_t single : singles) {
        if (c == single) {
            return true;
        }
    }
    return (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200D) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x206A && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFFF0 && c <= 0xFFFB) ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isSpace(char32_t c) {
    return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0x1680;
}

}  // namespace

std::string nameRefusal(std::string_view name) {
    size_t codePoints = 0;
    bool blank = true;
    for (size_t at = 0; at < name.size();) {
        const std::optional<char32_t> c = nextCodePoint(name, at);
        if (!c) {
            return "the name is not well-formed UTF-8";
        }
        // Counts code points, not bytes or drawn characters: a letter followed by a combining
        // accent counts as two.
        if (++codePoints > maxNameCodePoints) {
            return "the name is longer than " + std::to_string(maxNameCodePoints) + " characters";
        }
        if (isControl(*c)) {
            return "the name holds a control character";
        }
        if (isBidiControl(*c)) {
            return "the name holds a character that reorders text";
        }
        if (isInvisible(*c)) {
            return "the name holds a character that shows nothing";
        }
        blank = blank && isSpace(*c);
    }
    // Still true when the loop never ran, so "" and a name of spaces alone get the same answer.
    if (blank) {
        return "the name is empty";
    }
    return {};
}

}  // namespace tarblaze::scores
