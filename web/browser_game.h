#pragma once
// The browser game's front end: the page's keys, controllers and touches turned into the
// native game's commands and tick input, ticks at the game's interval on the page's
// clock, and the window picture composed in the canvas's byte order. The page calls it
// (web/web_exports.cpp); it calls nothing of the page's, so it builds and tests anywhere.
//
// The player's files are the native game's texts, in a folder that the page mirrors to
// its localStorage: settings.ini, high-scores.txt.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarblaze {

// Reads the settings and starts the first game from seed; the first tick comes one
// interval after nowMs.
void startBrowserGame(const std::string& userFolder, uint32_t seed, double nowMs);

// The game's clock starts now: the page ticks only once the player has let the sound
// start, and the first tick comes one interval after nowMs.
void beginTicking(double nowMs);

// A key went down or up (its KeyboardEvent.code; text: what it types, "" for none).
// True when it asks for fullscreen, which only the page can enter or leave.
bool keyChanged(std::string_view code, std::string_view text, bool down);
// Alt held: pauses while held, as in the other games.
void altChanged(bool held);
// The first controller's buttons as they stand (bit n: standard button n) and its left
// stick's x, -1 to 1.
void controllerChanged(uint32_t buttons, double stickX);
// The on-screen buttons held.
void touchChanged(bool left, bool right, bool fire);
// The page visible and its window focused: the game pauses otherwise.
void focusChanged(bool focused);

// Runs the ticks due by nowMs; returns the milliseconds until the next is due.
double runLoopPass(double nowMs);
// The window picture as it stands, 0xAABBGGRR (the canvas's RGBA bytes), opaque.
const uint32_t* composePicture();
// Counts the ticks run: the page draws a new picture only when it has changed.
uint64_t ticksRun();

// Shows the recorded game in the file from its seed; "" when it plays, else the reason.
std::string playReplayFile(const std::string& path, double nowMs);
// Writes what has been played since the last start as a replay file.
bool saveRecording(const std::string& path);

// True once after a player's file in the folder has changed.
bool takeUserFilesChanged();
// What the tests read back: the game's state as JSON.
std::string gameStateJson();

}  // namespace tarblaze
