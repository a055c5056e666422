#pragma once
// The rules for a name shown in the public table: UTF-8 text a reader sees as it is, so
// nothing in it may hide, reorder or break the rows around it.

#include <string>
#include <string_view>

namespace tarblaze::scores {

inline constexpr size_t maxNameCodePoints = 32;

// Empty when the name may be shown; else why not, in one phrase. Refused: anything but
// well-formed UTF-8 (overlong forms and surrogates included), an empty or blank name,
// more than maxNameCodePoints code points, control characters, bidirectional controls,
// and the characters that show nothing (zero-width, fillers, tags, variation selectors).
std::string nameRefusal(std::string_view name);

}  // namespace tarblaze::scores
