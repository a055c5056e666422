#pragma once
// The game's data folder, written as at start-up into a folder of the benchmark's own
// under the system's temporary folder and removed again at exit.

#include <cstdint>
#include <span>

namespace tarblaze {

// The first call writes the data files and points exeFolder, soundFolder and
// pluginFolder there; later calls do nothing.
void prepareDataFolder();

// The embedded bytes of one data file; empty for a name the asset table lacks.
std::span<const uint8_t> embeddedFile(const char* name);

}  // namespace tarblaze
