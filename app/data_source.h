#pragma once
// Where the pictures and sounds are read from. The Windows game reads the data folder
// that its start-up wrote; the native game reads the embedded table itself, or a folder
// of edited files that the player names. Chosen once by the start-up.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze {

// The default: the data folder beside the executable (folders.h).
void readDataFromDataFolder();
void readDataFromEmbeddedTable();
// A folder of edited files; the files named in fromTable are read from the embedded
// table instead (those the folder lacks or that cannot be used).
void readDataFromFolder(std::string folder, std::set<std::string, std::less<>> fromTable = {});

// The first maxBytes bytes of the named data file (all of a shorter one); empty when
// there is no such file.
std::vector<uint8_t> readDataFile(std::string_view name, size_t maxBytes);

}  // namespace tarblaze
