#pragma once
// The native game's command line, parsed into a record the front end acts on. Parsing
// prints nothing and ends nothing: the front end shows the help, the version or the
// error and picks the exit code.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarblaze {

// The exit code for a command line the game cannot use (and for a refused replay).
inline constexpr int badUsageExitCode = 2;

struct CommandLine {
    bool showHelp = false;     // --help: print helpText() and exit 0
    bool showVersion = false;  // --version: print versionText() and exit 0
    // --scale N (1 to 4); unset leaves the settings' choice.
    std::optional<int> scale;
    // --fullscreen (true) or --windowed (false), the last one given; unset leaves the settings'.
    std::optional<bool> fullscreen;
    std::string dataFolder;  // --data DIR: load the pictures and sounds from DIR; "" = embedded
    std::string recordPath;  // --record FILE: write the seed and every tick's input to FILE
    std::string playPath;    // --play FILE: play FILE back instead of reading the player
    std::optional<uint32_t> seed;  // --seed N: the first game's seed instead of the clock's
    bool today = false;            // --today: play today's road of the online table
};

struct ParsedCommandLine {
    std::optional<CommandLine> options;  // empty when the command line is refused
    std::string error;                   // then one line saying why, for standard error
};

// Parses the arguments after the program's name. Options take their value as the next
// argument or after '=' (--scale 2, --scale=2); a repeated option keeps its last value.
// The folders named are looked at: --data must name a folder, --record a file in one
// (never a device, a pipe or another file replaceFile leaves alone).
ParsedCommandLine parseCommandLine(std::span<const char* const> arguments);

// What --help prints: every option, one per line, each line ended.
std::string helpText();
// What --version prints: "tarblaze " and the version, one line without its end.
std::string versionText();

}  // namespace tarblaze
