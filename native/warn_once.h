#pragma once
// A trouble that lasts (a file that cannot be written) is said once a run, not at every
// try.

#include <cstdio>
#include <string>

namespace tarblaze {

// Says "tarblaze: line" on standard error unless told is already set, and sets it.
inline void warnOnce(bool& told, const std::string& line) {
    if (!told) {
        told = true;
        std::fprintf(stderr, "tarblaze: %s\n", line.c_str());
    }
}

}  // namespace tarblaze
