#pragma once
// The added games' lines on standard error (the browser's console), and a trouble that
// lasts (a file that cannot be written) said once a run, not at every try.

#include <cstdio>
#include <string>
#include <string_view>

#include "app/quoted_text.h"

namespace tarblaze {

// Says "tarblaze: line" on standard error. What the line holds of the player's files,
// paths and command line is printed with its control characters escaped.
inline void warn(std::string_view line) {
    std::fprintf(stderr, "tarblaze: %s\n", withControlsEscaped(line).c_str());
}

// Says the line unless told is already set, and sets it.
inline void warnOnce(bool& told, const std::string& line) {
    if (!told) {
        told = true;
        warn(line);
    }
}

}  // namespace tarblaze
