// What it implements: native/sdl_front_end.h, and the one front-end state record.

#include "native/sdl_front_end.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "app/quoted_text.h"
#include "game/game_state.h"
#include "native/front_end_state.h"
#include "native/high_score_file.h"
#include "native/sdl_audio.h"
#include "native/sdl_input.h"
#include "native/warn_once.h"

namespace tarblaze::front_end {

namespace {

// How long a status line of a key's doing stays in the strip.
constexpr int64_t statusNs = 3'000'000'000;

}  // namespace

// Keeps the single front-end record and the shared steps that read or change it. The steps that
// touch the record dereference it unchecked, so they may run only after startNativeGame has made
// it and before stopNativeGame resets it. Several of them do not act at once but leave a mark for
// the loop: a chosen new game waits for the next tick, and a status line carries the time at which
// it lapses.
std::unique_ptr<FrontEnd> frontEnd;

int64_t nowNs() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t count = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder are scaled apart, since count * 1000000000 would overflow 64
    // bits after about half an hour at 10 MHz. At that frequency a count of 25000000 gives
    // 2000000000 + 500000000 ns.
    return static_cast<int64_t>(count / frequency * 1000000000 +
                                count % frequency * 1000000000 / frequency);
}

void saveChangedSettings() {
    FrontEnd& front = *frontEnd;
    // An empty path ends here before any write is tried, so it brings no warning; a successful
    // save ends here too.
    if (front.options.settingsPath.empty() ||
        saveSettings(front.options.settingsPath, front.options.settings, isKeyName)) {
        return;
    }
    warnOnce(front.toldSettingsNotSaved,
             "cannot write " + front.options.settingsPath + "; settings are not saved");
}

void applySoundSettings() {
    const Settings& settings = frontEnd->options.settings;
    setSoundVolumes(settings.musicVolume, settings.effectsVolume);
    setOutputMuted(settings.mute);
}

void showStatus(std::string text) {
    FrontEnd& front = *frontEnd;
    front.status = std::move(text);
    front.statusUntilNs = nowNs() + statusNs;
}

bool pausedByThePlayer() {
    const FrontEnd& front = *frontEnd;
    // Worked out afresh at each call: Alt pauses only while it is down, but pausedByPlayer lasts
    // until something clears it.
    return heldInput().alt || front.pausedByPlayer || !front.focused || !front.visible ||
           front.overlay != Overlay::none || front.askingNewGame || front.menuChoice;
}

bool isReplaying() {
    return frontEnd->options.replay.has_value();
}

bool gameHasEnded() {
    return gameOver || won;
}

void startNewGame() {
    FrontEnd& front = *frontEnd;
    // Each of these counts as a pause in pausedByThePlayer, so one left set would hold the new
    // game from its first tick.
    front.menuChoice.reset();
    front.overlay = Overlay::none;
    front.pausedByPlayer = false;
    front.askingNewGame = false;
    // Only a flag: nextTick moves it into the tick, which is how the new game also gets into the
    // recording. While a replay is set nextTick never looks at it, hence the reset below.
    front.newGameChosen = true;
    front.options.replay.reset();  // a recorded game is left for one's own
    front.notice = {};
    front.replayEndChecked = false;
}

HighScoreTable readHighScores() {
    FrontEnd& front = *frontEnd;
    HighScoreFile file = loadHighScoreFile(front.options.highScorePath);
    if (file.damaged) {
        warnOnce(front.toldScoresDamaged,
                 inQuotes(front.options.highScorePath) +
                     " is damaged: only its readable entries are shown, and it is kept as " +
                     inQuotes(front.options.highScorePath + ".damaged") +
                     " before a record replaces it");
    }
    // A member of a local is not moved by a plain return; without std::move the table would be
    // copied.
    return std::move(file.table);
}

void showHighScores() {
    FrontEnd& front = *frontEnd;
    front.overlay = Overlay::highScores;
    front.shownEntries = readHighScores().entries;
}

std::vector<KeyHelp> keyHelp() {
    std::vector<KeyHelp> keys;
    for (size_t action = 0; action < actionCount; ++action) {
        const auto bound = static_cast<Action>(action);
        KeyHelp help{std::string(actionName(bound)), boundKeyNames(bound), boundButtonNames(bound)};
        // Built in, beside the bound keys.
        const char* builtIn = bound == Action::fullscreen   ? "Alt+Enter"
                              : bound == Action::volumeDown ? "Keypad -"
                              : bound == Action::volumeUp   ? "Keypad +"
                                                            : nullptr;
        // Joined after the configured names, as in "F11, Alt+Enter", or alone when there are none.
        if (builtIn != nullptr) {
            help.keys += help.keys.empty() ? builtIn : std::string(", ") + builtIn;
        }
        // An action with neither key nor button gets no line.
        if (!help.keys.empty() || !help.buttons.empty()) {
            keys.push_back(std::move(help));
        }
    }
    keys.push_back({"pause while held", "Alt", ""});
    keys.push_back({"window scale", "Ctrl+1 to Ctrl+4", ""});
    return keys;
}

}  // namespace tarblaze::front_end
