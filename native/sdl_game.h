#pragma once
// The native game's front end: SDL's window, sound and input around the portable game.
// main runs it to the end; the tests run it pass by pass or tick by tick.

#include <cstdint>
#include <optional>
#include <string>

#include "native/game_recording.h"
#include "native/replay_file.h"
#include "native/settings_file.h"

namespace tarblaze {

struct NativeGameOptions {
    Settings settings;  // as the settings file holds them: a change in the game saves them
    // --scale and --fullscreen or --windowed: this run's window alone, never saved.
    std::optional<int> scale;
    std::optional<bool> fullscreen;
    std::string settingsPath;   // "" : changes are not saved
    std::string highScorePath;  // "" : records are not saved
    std::string dataFolder;     // "" : the embedded table
    uint32_t seed = 0;          // the first game's; a recorded game shown again brings its own
    // "" : the game is not recorded. The recording is written again every
    // recordingWriteTicks ticks and when the game is stopped.
    std::string recordPath;
    // A recorded game to show instead of the player's: its seed and its ticks' input.
    std::optional<Replay> replay;
    // Today's road of the online table fetched and started at once, where the settings
    // turn online scores on.
    bool today = false;
    std::string outboxFolder;  // "" : a game that cannot be sent is not kept
};

// Opens the window and the sound, and starts the first game. False when there is no
// display (said on standard error).
bool startNativeGame(const NativeGameOptions& options);
// One pass of the loop: the events, the ticks due by the clock, the newest frame shown.
// False once the player has closed the window.
bool runLoopPass();
// Runs passes until the window is closed, waiting between them for the next tick.
void runUntilClosed();
// Writes the recording, if any, and closes everything. False when the recording could
// not be written (said on standard error).
bool stopNativeGame();

// For tests: the events waiting, handled as a pass would; one tick with the input as it
// stands, at once; the picture as it stands, shown.
void handleEvents();
void runTickNow();
void presentNow();
// For tests: the loop's clock, and when on it the next tick is due (nanoseconds).
int64_t loopClockNs();
int64_t nextTickDueNs();

}  // namespace tarblaze
