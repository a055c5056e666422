#pragma once
// A text cut at each separator: the lines of a fuzz input, the lines of a dialog's text.

#include <string>
#include <string_view>
#include <vector>

namespace tarblaze::test {

// A text without the separator is one piece; one at the end leaves an empty last piece.
inline std::vector<std::string> piecesOf(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + separator.size()) {
        pieces.emplace_back(text.substr(start, end - start));
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace tarblaze::test
