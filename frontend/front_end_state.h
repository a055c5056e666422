#pragma once
// The one record of the front end's state, made by startFrontEnd: each field is here
// once, grouped under the part that keeps it (the comment before each group); the
// others read them, and a new game or a replay shown (startNewGame, watchReplay) sets
// what covers the game back as it starts.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tick_pacer.h"
#include "frontend/front_end.h"
#include "frontend/game_platform.h"
#include "frontend/held_input.h"
#include "frontend/settings_page.h"
#include "game/replay.h"
#include "ui/name_entry.h"
#include "ui/window_picture.h"

namespace tarblaze::frontend {

enum class OnlineRequest { today, submission, table };
struct AskedOnline {
    OnlineRequest purpose = OnlineRequest::today;
    std::string key;  // a submission's in the outbox
};
struct TodaysRoad {
    std::string day;
    uint32_t seed = 0;
};

struct FrontEndState {
    Host* host = nullptr;
    FrontEndOptions options;
    int64_t nowNs = 0;  // the moment of the call being handled
    GamePlatform platform;

    // front_end.cpp: the ticks, the player's pauses, the window.
    TickPacer pacer{0, 0};
    bool inTick = false;
    int64_t tickMomentNs = 0;
    uint64_t ticks = 0;
    uint64_t pausedTicks = 0;
    HeldInput held;
    bool focused = true;
    bool visible = true;
    bool closed = false;
    bool newGameChosen = false;  // carried out at the next tick
    Replay recording;            // every tick since the first start, bounded

    // commands.cpp and pause_menu.cpp: what covers the game.
    bool pausedByPlayer = false;
    Overlay overlay = Overlay::none;
    bool overlayFromMenu = false;      // Esc then goes back to the menu
    bool askingNewGame = false;        // "New game? Y / N"
    std::optional<size_t> menuChoice;  // the pause menu's chosen item while it is open
    SettingsPage settingsPage;

    // stored_texts.cpp: the settings (the only writer) and the high scores.
    Settings settings;
    bool settingsUnwritable = false;          // stored but unreadable: never rewritten
    std::vector<std::string> unsavedEntries;  // records kept for the session only
    std::vector<std::string> shownEntries;
    bool toldScoresDamaged = false;
    bool toldSettingsNotSaved = false;
    bool toldScoresNotSaved = false;
    std::vector<KeyHelp> keys;  // the strip's list, as bound now

    // game_end.cpp: the record and the next game.
    NameEntry nameEntry;
    std::string lastName;    // offered again by the next name entry of this run
    int64_t endedAtNs = -1;  // when the game was seen over or won; -1 while it goes on

    // replay_controls.cpp: a recorded game shown.
    std::optional<Replay> replay;
    size_t replayed = 0;
    bool replayEndChecked = false;

    // notices.cpp: the strip's lines.
    std::string notice;  // "" or a sentence at the strip's foot, until the next game
    std::string status;  // a key's doing, until statusUntilNs
    int64_t statusUntilNs = 0;

    // online_scores.cpp: today's road and the online table.
    std::optional<TodaysRoad> today;  // the game in play is today's road
    bool todaySent = false;
    std::map<uint64_t, AskedOnline> asked;  // the requests not answered yet
    uint64_t lastRequestId = 0;
    std::vector<std::string> onlineRows;

    // picture.cpp: what is shown.
    PixelCanvas picture{windowPictureWidth, windowPictureHeight};
    PixelCanvas shown{windowPictureWidth, windowPictureHeight};
    std::vector<uint32_t> stillPlayfield;  // the playfield as the player's pause froze it
    bool pictureStale = true;              // something it shows may have changed
    bool mustPresent = true;               // the host lost the picture
};

FrontEndState& state();

}  // namespace tarblaze::frontend
