#pragma once
// The game's data folder, written as at start-up into a folder of the benchmark's own
// under the system's temporary folder and removed again at exit.

namespace tarblaze {

// The first call writes the data files and points exeFolder, soundFolder and
// pluginFolder there; later calls do nothing.
void prepareDataFolder();

}  // namespace tarblaze
