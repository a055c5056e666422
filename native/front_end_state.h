#pragma once
// What the native front end's parts share: the one record of its state, made by
// startNativeGame and dropped by stopNativeGame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tick_pacer.h"
#include "game/game_state.h"
#include "game/tick.h"
#include "native/game_recording.h"
#include "native/sdl_game.h"
#include "native/sdl_platform.h"
#include "native/sdl_settings_page.h"
#include "native/sdl_video.h"
#include "ui/name_entry.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze::front_end {

struct FrontEnd {
    NativeGameOptions options;
    SdlPlatform platform;
    PixelCanvas picture{windowPictureWidth, windowPictureHeight};
    TickPacer pacer{0, startTickIntervalMs};
    bool inTick = false;
    int64_t tickMomentNs = 0;
    bool pausedByPlayer = false;
    bool focused = true;
    Overlay overlay = Overlay::none;
    NameEntry nameEntry;
    std::string lastName;  // offered again by the next name entry of this run
    std::vector<std::string> shownEntries;
    std::vector<KeyHelp> keys;
    bool newGameChosen = false;  // carried out before the next tick
    std::optional<GameRecording> recording;
    size_t replayed = 0;  // ticks of options.replay shown so far
    bool replayEndChecked = false;
    std::string_view notice;  // for the strip: "", otherRulesMessage or a record's fate
    std::string status;       // for the strip, until statusUntilNs
    int64_t statusUntilNs = 0;
    bool askingNewGame = false;        // F2 in a game under way: "New game? Y / N"
    std::optional<size_t> menuChoice;  // the pause menu's chosen item while it is open
    SettingsPage settingsPage;         // over the menu
    int64_t endedAtNs = -1;            // when the game was seen over or won; -1 while it goes on
    bool visible = true;               // false while minimised or hidden: nothing to tick or show
    bool mustPresent = true;           // the window changed: show the picture even if it did not
    PixelCanvas shown{windowPictureWidth, windowPictureHeight};  // as last presented
    int64_t pointerMovedNs = 0;
    bool pointerHidden = false;
    std::optional<WindowedPlace> openedPlace;  // to tell a window the player moved or sized
    bool closed = false;
    bool toldSettingsNotSaved = false;
    bool toldScoresNotSaved = false;
    bool toldScoresDamaged = false;
};

extern std::unique_ptr<FrontEnd> frontEnd;

}  // namespace tarblaze::front_end
