#pragma once
// The native game's --data DIR: edited pictures and sounds, each file checked before the
// game uses it. One that is missing or cannot be read is taken from the built-in set,
// so a folder with one edited picture plays as the built-in game with that picture.

#include <string>
#include <vector>

namespace tarblaze {

// Makes the data source read DIR's good files and the built-in set's for the others.
// Returns one line for each file taken from the built-in set, naming the file and why.
// Pictures are checked by decoding them, so the FrameBuffer must exist.
std::vector<std::string> readDataFromCheckedFolder(const std::string& folder);

}  // namespace tarblaze
