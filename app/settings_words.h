#pragma once
// How a settings line's words are read, by the text's parser and by the file's rewriter
// alike: blanks around them do not count, nor does the case of their letters, nor a
// byte-order mark before the first line.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tarblaze {

// Without the blanks around it; a carriage return too, so that a file saved with
// Windows line ends reads the same.
inline std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Without the UTF-8 byte-order mark that some editors put at the start of a text.
inline std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

// The same letters, whatever their case.
inline bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace tarblaze
