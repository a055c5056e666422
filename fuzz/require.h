#pragma once
// A fuzz target's check: a broken rule stops the run with what broke, so the fuzzer
// keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace tarblaze {

inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

}  // namespace tarblaze
