#pragma once
// The browser game's front end: the page's keys, controllers and touches turned into the
// native game's commands and tick input, ticks at the game's interval on the page's
// clock, and the window picture composed in the canvas's byte order, over a renderer
// built in that order (tarblaze_pixels_canvas). The page calls it
// (web/web_exports.cpp); it calls nothing of the page's, so it builds and tests anywhere.
//
// The player's settings and high scores are the native game's texts, which the page
// keeps in its localStorage.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze {

// The texts the page stores, one bit each.
enum StoredText : uint32_t {
    settingsText = 1,
    highScoresText = 2,
    // A damaged table as it was, kept when a record replaces it.
    damagedHighScoresText = 4,
};

// Reads the settings and the table as stored ("" for none; a damaged text is said on
// standard error) and starts the first game from seed; the first tick comes one
// interval after nowMs.
void startBrowserGame(std::string settings, std::string highScores, uint32_t seed, double nowMs);
// Another page of the game has stored a new table.
void highScoresStoredElsewhere(std::string highScores);
// The texts changed since the last call (StoredText bits), and each text.
uint32_t takeChangedTexts();
const std::string& storedText(StoredText which);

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
// The on-screen buttons held; a press let go before the next tick still counts once.
void touchChanged(bool left, bool right, bool fire);
// A tap on the picture or a touch button: once the game has been over a moment (of its
// ticks), it
// starts a new game (true).
bool tapped();
// The page's pause button: as the pause key.
void pauseChosen();
// The name entry, for the page's text box that a soft keyboard types into.
bool isNameEntryOpen();
const std::string& nameEntryText();
// The box's whole text as typed; returns what the entry keeps of it.
const std::string& nameTyped(std::string_view text);
// Stores the record as typed, as Enter does.
void nameConfirmed();
// The page visible and its window focused: the game pauses otherwise.
void focusChanged(bool focused);

// Runs the ticks due by nowMs; returns the milliseconds until the next is due.
double runLoopPass(double nowMs);
// The window picture as it stands, 0xAABBGGRR (the canvas's RGBA bytes), opaque; while
// the strip stands as it was, its playfield's columns are left as they were and the
// FrameBuffer (frameBufferPixels(), in the same byte order) is the playfield.
const uint32_t* composePicture();
// How many columns from the left the last composePicture changed: all, or the playfield's
// alone (the FrameBuffer's) while the strip stands as it was.
int32_t pictureChangedWidth();
// Counts the ticks run: the page draws a new picture only when it has changed.
uint64_t ticksRun();

// Shows the recorded game in a replay file's bytes from its seed; "" when it plays, else
// why the bytes are refused. At its end a replay that came out otherwise than when it
// was recorded is said on standard error and in the strip.
std::string playReplay(std::span<const uint8_t> bytes, double nowMs);
// The largest replay file this page opens: one of as many ticks as it records. Larger
// files are refused by their size, before they are read.
size_t maxOpenedReplayBytes();
// A replay file of every tick played since the last start (its first 4,194,304 ticks
// in a longer session), with its result.
std::vector<uint8_t> recordingBytes();

// What the tests read back: the game's state as JSON.
std::string gameStateJson();

}  // namespace tarblaze
