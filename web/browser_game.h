#pragma once
// The browser game: a host of the shared front end (frontend/front_end.h). The page's
// keys, controllers and touches handed to it under the settings file's names, ticks on
// the page's clock, the window picture in the canvas's byte order (the renderer and the
// picture's drawing are built in that order, tarblaze_pixels_canvas), the player's texts
// kept by the page in its localStorage. The page calls it (web/web_exports.cpp); it
// calls nothing of the page's, so it builds and tests anywhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/online_link.h"

namespace tarblaze {

// The texts the page stores, one bit each.
enum StoredText : uint32_t {
    settingsText = 1,
    highScoresText = 2,
    // A damaged table as it was, kept when a record replaces it. The page stores it
    // before the table, and the table only once it is stored.
    damagedHighScoresText = 4,
};

// Reads the settings and the table as stored ("" for none; a damaged text is said on
// the console) and starts the first game from seed; the first tick comes one interval
// after nowMs.
void startBrowserGame(std::string settings, std::string highScores, uint32_t seed, double nowMs);
// Another page of the game has stored new settings, or a new table: they are followed.
void settingsStoredElsewhere(std::string settings);
void highScoresStoredElsewhere(std::string highScores);
// How the game reads a text as the page stores it now, just before it changes it (a
// record merged with what another page stored meanwhile); nothing where the page has no
// storage, and the game keeps to its own copy.
void setStoredTextReader(std::optional<std::string> (*reader)(StoredText which));
// The texts changed since the last call (StoredText bits), and each text.
uint32_t takeChangedTexts();
const std::string& storedText(StoredText which);
// The page could not store a text (its storage is full): the strip says so, and the text
// is offered again at the next change.
void storeFailed(StoredText which);

// The game's clock starts now: the page ticks only once the player has let the sound
// start, and the first tick comes one interval after nowMs.
void beginTicking(double nowMs);

// A key went down or up (its KeyboardEvent.code; text: what it types, "" for none).
// True when it asks for fullscreen, which only the page can enter or leave.
bool keyChanged(std::string_view code, std::string_view text, bool down);
// Alt held: pauses while held, as in the other games.
void altChanged(bool held);
// The first controller's buttons as they stand (bit n: standard button n) and its left
// stick's x, -1 to 1. A button held acts once, however many polls see it.
void controllerChanged(uint32_t buttons, double stickX);
// The on-screen buttons held; a press let go before the next tick still counts once.
void touchChanged(bool left, bool right, bool fire);
// A tap on the picture or a touch button: once the game has been over a moment, it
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
// The page's window focused and the page visible: the game pauses otherwise.
void focusChanged(bool focused);
// The page reports whether it is in fullscreen now.
void fullscreenChanged(bool fullscreen);
// The page is being left (pagehide): a name being typed is stored.
void pageHidden();

// Runs the ticks due by nowMs; returns the milliseconds until the next is due.
double runLoopPass(double nowMs);
// The window picture as it stands, 0xAABBGGRR (the canvas's RGBA bytes), opaque:
// composed again only when something it shows may have changed (a paused game's picture
// stands still and costs nothing).
const uint32_t* shownPicture();
// The same, composed anew whatever changed (the benchmark's).
const uint32_t* composePicture();
// How many columns from the left changed since the picture was last taken: all, the
// playfield's alone while the strip stands as it was, or none.
int32_t pictureChangedWidth();
// Counts the ticks run: the page draws a new picture only when it has changed.
uint64_t ticksRun();

// Shows the recorded game in a replay file's bytes from its seed; "" when it plays, else
// why the bytes are refused. At its end a replay that came out otherwise than when it
// was recorded is said on the console and in the strip.
std::string playReplay(std::span<const uint8_t> bytes, double nowMs);
// The largest replay file this page opens: one of as many ticks as it records. Larger
// files are refused by their size, before they are read.
size_t maxOpenedReplayBytes();
// A replay file of every tick played since the last start (its first 4,194,304 ticks
// in a longer session), with its result.
std::vector<uint8_t> recordingBytes();

// The online score table: the page's network and outbox (set once the page has them);
// an answer to a request of the link's; the outbox sent again (the network is back); the
// server's address, "" while online scores are off.
void setOnlineLink(frontend::OnlineLink* link);
void onlineAnswered(const frontend::WebAnswer& answer, double nowMs);
void sendOutbox(double nowMs);
std::string onlineServer();

// What the tests read back: the game's state as JSON.
std::string gameStateJson();

}  // namespace tarblaze
