#pragma once
// The front end both added games share, over the portable game: the commands of the
// player's keys and buttons, the ticks on the host's clock, the recording, a recorded
// game shown again, the end of a game and the next one, the name entry after a record,
// the pause menu and its settings page, the overlays, the strip's notices, and the
// player's settings and high scores kept through the host. The host hands in what the
// player does and the moment; the front end calls the host for the rest (frontend/host.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_text.h"
#include "frontend/host.h"
#include "frontend/input_event.h"
#include "game/replay.h"

namespace tarblaze::frontend {

struct FrontEndOptions {
    Settings settings;             // as stored: a change in the game stores them again
    uint32_t seed = 0;             // the first game's; a recorded game shown brings its own
    std::optional<Replay> replay;  // a recorded game to show instead of the player's
    // The host's own: Ctrl+1 to Ctrl+4 and the settings page's scale row (a window
    // scale), the fullscreen row, and Quit in the pause menu.
    bool windowScale = false;
    bool canQuit = false;
    // The recording's bound (a page's fixed memory holds fewer); play goes on beyond it
    // unrecorded, and the recording keeps what its ticks came to.
    size_t maxRecordedTicks = maxReplayTicks;
};

// Installs the game's platform and starts the first game; the first tick comes one
// interval after nowNs. The data source and the sound must have been set up.
void startFrontEnd(Host& host, FrontEndOptions options, int64_t nowNs);
// Stores a name being typed (as Enter would) and lets the game go.
void stopFrontEnd(int64_t nowNs);
bool frontEndStarted();

// What the player did.
void takeInput(const InputEvent& event, int64_t nowNs);
// A controller's left stick, -1 (left) to 1; a controller gone lets its buttons go.
void stickMoved(int32_t pad, double x);
void padRemoved(int32_t pad);
// The on-screen buttons held.
void touchChanged(bool left, bool right, bool fire, int64_t nowNs);
// A tap on the game's picture: once the game has been over a moment, the next one
// (true).
bool tapped(int64_t nowNs);
// An on-screen pause button: as the pause key.
void pauseChosen(int64_t nowNs);
// The name entry, for a host's own text box (one a soft keyboard types into): whether it
// is open, its text, the box's whole text as typed (what the entry keeps of it is
// returned), and Enter.
bool nameEntryOpen();
const std::string& nameEntryText();
const std::string& nameBoxTyped(std::string_view text, int64_t nowNs);
void nameBoxConfirmed(int64_t nowNs);
// The window or page has the keyboard; the game pauses otherwise and forgets what is
// held (its key-up events go elsewhere).
void focusChanged(bool focused, int64_t nowNs);
// Minimised, hidden or a hidden tab: nothing ticks or is shown.
void visibilityChanged(bool visible, int64_t nowNs);
// The window's picture was lost (resized, exposed): it is shown again.
void pictureLost();
// The window is being closed: a name being typed is stored first.
void closeRequested(int64_t nowNs);
// Another copy of the game stored other settings, or a new table: they are followed.
void settingsStoredElsewhere(const Settings& settings, int64_t nowNs);
void highScoresStoredElsewhere(int64_t nowNs);
// The host found after a write that the text was not stored after all (a page's full
// storage): said in the strip as a failed write is.
void storeFailed(StoredText which, int64_t nowNs);

// The ticks start anew: the first comes one interval after nowNs (the page ticks only
// once the player has let its sound start).
void restartTicking(int64_t nowNs);

// The ticks due by nowNs (a few at most after a stall), then the picture shown if it
// changed. Nothing while unseen.
void runPass(int64_t nowNs);
// For tests and the loop: one tick's worth at once; the picture composed and shown.
void runTickNow(int64_t nowNs);
void presentNow(int64_t nowNs);
// The picture composed and shown if something it shows may have changed since it was
// last shown (what runPass does after its ticks).
void presentIfChanged(int64_t nowNs);

bool isClosed();
bool isVisible();
int64_t nextTickDueNs();
// A game in play (no pause, no end, no name typed): the native pointer hides over it.
bool gameInPlay();
const Settings& currentSettings();
// Changes that the host made (the window's size and place), stored.
void keepSettings(const Settings& settings, int64_t nowNs);
// Every tick played since the first start (at most maxReplayTicks), and with the result
// it came to.
const Replay& recordingNow();
Replay recordingSoFar();
// What the host's tests read back.
struct FrontEndView {
    uint64_t ticks = 0;
    uint64_t pausedTicks = 0;
    bool nameEntryOpen = false;
    int overlay = 0;
    bool menuOpen = false;
    bool settingsOpen = false;
    bool askingNewGame = false;
    bool replaying = false;
    uint64_t replayTicksLeft = 0;
    bool otherRules = false;
    std::string notice;
    std::string status;
    int32_t firesPlayed = 0;
    std::vector<std::string> shownEntries;  // the high-score list as last shown
    std::vector<std::string> settingsRows;  // while the settings page is open
    std::string settingsMessage;
    std::vector<std::string> onlineRows;  // today's table as last shown
};
FrontEndView frontEndView(int64_t nowNs);
// Shows a recorded game from its seed, in place of what plays.
void watchReplay(Replay replay, int64_t nowNs);

// The online score table (frontend/online_link.h): the answer to a request the front end
// sent; the outbox sent again (at the start, when the network is back); today's road
// fetched and started, as the pause menu's entry does.
void onlineAnswered(const WebAnswer& answer, int64_t nowNs);
void sendOutbox(int64_t nowNs);
void playTodaysRoad(int64_t nowNs);

}  // namespace tarblaze::frontend
