// The native game's entry: the command line and the settings, then the front end until
// the window is closed.

#include <cstdio>
#include <ctime>
#include <span>

#include "app/warn_once.h"
#include "native/command_line.h"
#include "native/high_score_file.h"
#include "native/replay_file.h"
#include "native/sdl_game.h"
#include "native/sdl_input.h"
#include "native/settings_file.h"
#include "native/xdg_folders.h"

// Gathers everything the game needs into one options value before any window opens, then starts
// the game, runs it and stops it. Help and version end the run first, before the settings are
// read. A bad command line, an unwritable recording or an unreadable replay ends it with the bad
// usage code; a failed start or stop gives 1.
int main(int argc, char** argv) {
    using namespace tarblaze;
    const ParsedCommandLine parsed =
        parseCommandLine(std::span<const char* const>(argv + 1, argv + argc));
    if (!parsed.options) {
        warn(parsed.error);
        std::fputs("Try 'tarblaze --help'.\n", stderr);
        return badUsageExitCode;
    }
    const CommandLine& line = *parsed.options;
    if (line.showHelp) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::printf("%s\n", versionText().c_str());
        return 0;
    }

    NativeGameOptions options;
    options.settingsPath = settingsFilePath();
    options.highScorePath = highScoreFilePath();
    // isKeyName lets the loader test key names by SDL's own list. Its warnings are only printed:
    // the start goes on with the settings it returned.
    LoadedSettings loaded = loadSettings(options.settingsPath, isKeyName);
    for (const std::string& warning : loaded.warnings) {
        warn(warning);
    }
    options.settings = loaded.settings;
    options.scale = line.scale;
    options.fullscreen = line.fullscreen;
    options.dataFolder = line.dataFolder;
    // Without a seed on the command line the clock gives one. It has to be settled before the
    // recording is first written below, since that file carries it.
    options.seed = line.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
    options.recordPath = line.recordPath;
    options.today = line.today;
    if (const std::string folder = userDataFolder(); !folder.empty()) {
        options.outboxFolder = folder + "/outbox";
    }
    // A recording that cannot be written is told now, not after the game it was to keep.
    if (!options.recordPath.empty() && !writeReplayFile(options.recordPath, {options.seed, {}})) {
        warn("--record: cannot write " + options.recordPath);
        return badUsageExitCode;
    }
    if (!line.playPath.empty()) {
        LoadedReplay loadedReplay = readReplayFile(line.playPath);
        if (!loadedReplay.replay) {
            warn(loadedReplay.error);
            return badUsageExitCode;
        }
        // A replay is set only when one was asked for and read without error.
        options.replay = std::move(loadedReplay.replay);
    }

    if (!startNativeGame(options)) {
        return 1;
    }
    runUntilClosed();
    return stopNativeGame() ? 0 : 1;
}
