#pragma once
// Where the game finds its data. The start-up sets the executable's folder once,
// before any other thread exists; everything else only reads it.

#include <string>
#include <string_view>

namespace tarblaze {

#if defined(_WIN32)
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// The folder of the executable, without a trailing separator ("" when unknown).
const std::string& exeFolder();
void setExeFolder(std::string folder);

// exeFolder() + "\dat"; the folder the data files are written to.
std::string dataFolder();
// exeFolder() + "\dat\" + name.
std::string dataFilePath(std::string_view name);

// exeFolder() + "\dat\", with the trailing separator: where the mixer finds its
// plug-in and the prefix of every sound path. Set once by the start-up.
extern std::string pluginFolder;
extern std::string soundFolder;

}  // namespace tarblaze
