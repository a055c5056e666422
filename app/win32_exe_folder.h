#pragma once
// Where the running executable lies.

#include <string>

namespace tarblaze {

// The folder of the executable's module in UTF-8, up to its last backslash: "C:" for an
// executable in a drive's root; empty when the name has no backslash or cannot be read.
std::string executableFolder();

}  // namespace tarblaze
