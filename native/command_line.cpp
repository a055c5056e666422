/*
 * Turns the program's arguments into a CommandLine or a single error text. parseCommandLine looks
 * each option up in optionRows, settles where its value comes from and leaves it to apply to check
 * and store it. Once all arguments are read, it tests the paths against the file system and
 * refuses options that do not go together. The first error ends the work, and no options come back
 * with it. helpText prints the same table, so a new option needs both a row there and a branch in
 * apply.
 */
#include "native/command_line.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "app/quoted_text.h"
#include "native/user_files.h"

namespace tarblaze {

namespace {

enum class Takes { nothing, value };

// The name carries its two dashes because findOption compares it whole with what was typed;
// valueName stays empty for an option that takes nothing.
struct OptionRow {
    std::string_view name;
    Takes takes;
    std::string_view valueName;  // in the help and in "needs a value" errors
    std::string_view help;
};

// The help lists the options in this order; the lookup does not depend on it.
constexpr OptionRow optionRows[] = {
    {"--help", Takes::nothing, "", "show this help and exit (also -h)"},
    {"--version", Takes::nothing, "", "show the version and exit"},
    {"--scale", Takes::value, "N", "draw the game N times its size, 1 to 4"},
    {"--fullscreen", Takes::nothing, "", "start in fullscreen"},
    {"--windowed", Takes::nothing, "", "start in a window"},
    {"--data", Takes::value, "DIR", "load the pictures and sounds from DIR"},
    {"--record", Takes::value, "FILE", "record the seed and every input to FILE"},
    {"--play", Takes::value, "FILE", "play back a recording made with --record"},
    {"--seed", Takes::value, "N", "start the first game from seed N, 0 to 4294967295"},
    {"--today", Takes::nothing, "", "play today's road of the online score table"},
};

// Only the full name matches: "--full" does not find "--fullscreen" and gives nullptr.
const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& row : optionRows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Digits only, no sign or space, within [0, max].
std::optional<uint64_t> parseDecimal(std::string_view text, uint64_t max) {
    uint64_t value = 0;
    // from_chars stops at the first character that is not a digit, so the end is compared too:
    // "4x" yields 4 but is refused. A number too big for 64 bits comes back as an error, and
    // leading zeros are accepted. The empty test must stay ahead of the calls to front().
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
        end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// Stores one option's value; an error text when the value is not one it takes.
std::string apply(const OptionRow& row, std::string_view value, CommandLine& options) {
    const std::string_view name = row.name;
    if (name == "--help") {
        // Only a flag: parsing goes on, and a bad argument after --help still ends in an error.
        options.showHelp = true;
    } else if (name == "--version") {
        options.showVersion = true;
    } else if (name == "--today") {
        options.today = true;
    } else if (name == "--fullscreen" || name == "--windowed") {
        // The later of the two on the command line wins.
        options.fullscreen = name == "--fullscreen";
    } else if (name == "--scale") {
        const std::optional<uint64_t> scale = parseDecimal(value, 4);
        // parseDecimal only limits the value from above, so 0 has to be turned down here.
        if (!scale || *scale < 1) {
            return "--scale takes 1, 2, 3 or 4, not " + inQuotes(value);
        }
        options.scale = static_cast<int>(*scale);
    } else if (name == "--seed") {
        const std::optional<uint64_t> seed = parseDecimal(value, UINT32_MAX);
        if (!seed) {
            return "--seed takes a number from 0 to 4294967295, not " + inQuotes(value);
        }
        options.seed = static_cast<uint32_t>(*seed);
    } else if (value.empty()) {
        // Only the options that take a path get this far. An empty path must be refused here,
        // because parseCommandLine reads an empty string as the option not being given.
        return std::string(name) + " needs a " + (name == "--data" ? "folder" : "file") +
               " name, not an empty one";
    } else if (name == "--data") {
        options.dataFolder = value;
    } else if (name == "--record") {
        options.recordPath = value;
    } else {
        // This last branch takes whatever no branch above has claimed: a new row without its own
        // branch would end up as the playback path.
        options.playPath = value;
    }
    return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const char* const> arguments) {
    CommandLine options;
    // Starts at the first element, so the program's own name must already be left out; it would be
    // refused as an unexpected argument.
    for (size_t i = 0; i < arguments.size(); ++i) {
        // -h, the short form players type first, is --help.
        const std::string_view argument =
            std::string_view(arguments[i]) == "-h" ? "--help" : arguments[i];
        // Only the first equals sign splits: "--data=a=b" gives the name "--data" and the value
        // "a=b". Without one, the name is the whole argument.
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRow* row = argument.starts_with("--") ? findOption(name) : nullptr;
        if (row == nullptr) {
            return {std::nullopt, argument.starts_with("-")
                                      ? "unknown option " + inQuotes(name)
                                      : "unexpected argument " + inQuotes(argument)};
        }
        std::string_view value;
        if (row->takes == Takes::nothing) {
            // Even an empty value is refused, as in "--today=".
            if (equals != std::string_view::npos) {
                return {std::nullopt, std::string(name) + " takes no value"};
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like, even with leading dashes, and
            // the increment keeps the loop from reading it again as an option.
            value = arguments[++i];
        } else {
            return {std::nullopt, std::string(name) + " needs a value: " + std::string(name) + " " +
                                      std::string(row->valueName)};
        }
        std::string error = apply(*row, value, options);
        if (!error.empty()) {
            return {std::nullopt, std::move(error)};
        }
    }
    // A mistyped folder is told now, not found out as missing pictures or, worse, as a
    // recording that cannot be written when the game ends.
    std::error_code ignored;
    // With an error code passed in, is_directory does not throw; a path that cannot be examined
    // counts as no folder.
    if (!options.dataFolder.empty() &&
        !std::filesystem::is_directory(options.dataFolder, ignored)) {
        return {std::nullopt, "--data: there is no folder " + inQuotes(options.dataFolder)};
    }
    if (!options.recordPath.empty()) {
        const std::filesystem::path record(options.recordPath);
        if (std::filesystem::is_directory(record, ignored)) {
            return {std::nullopt, "--record: " + inQuotes(options.recordPath) + " is a folder"};
        }
        // A bare file name has no parent path and lands in the current folder, so there is nothing
        // to test.
        if (record.has_parent_path() &&
            !std::filesystem::is_directory(record.parent_path(), ignored)) {
            return {std::nullopt, "--record: there is no folder " +
                                      inQuotes(record.parent_path().string()) + " to write into"};
        }
        // The recording replaces its file again and again: never a device or a pipe.
        const std::string refusal = whyNotReplaced(options.recordPath);
        if (!refusal.empty()) {
            return {std::nullopt, "--record: " + inQuotes(options.recordPath) + " " + refusal};
        }
    }
    // Tested after the loop, so the order in which the options were typed does not matter.
    if (!options.recordPath.empty() && !options.playPath.empty()) {
        return {std::nullopt, "--record and --play cannot be used together"};
    }
    if (!options.playPath.empty() && options.today) {
        return {std::nullopt, "--today cannot be used with --play"};
    }
    if (!options.playPath.empty() && options.seed) {
        return {std::nullopt, "--seed cannot be used with --play: the recording holds its seed"};
    }
    return {options, {}};
}

std::string helpText() {
    std::string text =
        "Usage: tarblaze [OPTION]...\n"
        "A vertically scrolling road shooter.\n\n";
    for (const OptionRow& row : optionRows) {
        std::string left = "  " + std::string(row.name);
        if (row.takes == Takes::value) {
            left += ' ';
            left += row.valueName;
        }
        // Pads the left column to 20 characters but leaves at least two spaces: "  --record FILE"
        // grows from 15 to 20, while an entry of 25 would become 27 and push its help text to the
        // right.
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        text += left + std::string(row.help) + "\n";
    }
    text +=
        "\nThe settings are in $XDG_CONFIG_HOME/tarblaze/settings.ini, the high scores in\n"
        "$XDG_DATA_HOME/tarblaze/. An unknown option or a bad value ends with exit code 2,\n"
        "no display to show the game on with exit code 1.\n";
    return text;
}

std::string versionText() {
    return std::string("tarblaze ") + TARBLAZE_VERSION;
}

}  // namespace tarblaze
