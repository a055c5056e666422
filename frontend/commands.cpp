// What it implements: the commands of frontend/parts.h: pause, new game (asked first
// while a game is under way), help, high scores, sound, fullscreen, window scale.

#include <algorithm>
#include <string>

#include "audio/sound_controls.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"

namespace tarblaze::frontend {

namespace {

// Points on the 0 to 100 scale that one press moves both volumes.
constexpr int32_t volumeStep = 10;

// Each volume is clamped on its own, so the gap between them narrows at the ends: music 95 and
// effects 50 go up to 100 and 60, and the next step down gives 90 and 50.
void changeVolume(int32_t step) {
    Settings& settings = state().settings;
    settings.musicVolume = std::clamp(settings.musicVolume + step, 0, 100);
    settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, 100);
    applySoundSettings();
    saveChangedSettings();
}

// The overlay already shown is closed; any other is replaced.
void toggleOverlay(Overlay overlay) {
    FrontEndState& front = state();
    front.overlay = front.overlay == overlay ? Overlay::none : overlay;
    front.overlayFromMenu = false;
}

bool isBound(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& bound) { return sameName(bound, name); });
}

}  // namespace

// Stores nothing, so it also serves at start-up and for settings that arrive already stored;
// callers that change a setting save it themselves.
void applySoundSettings() {
    const Settings& settings = state().settings;
    setSoundVolumes(settings.musicVolume, settings.effectsVolume);
    setOutputMuted(settings.mute);
}

// Scale 0 asks for the largest that fits and is never refused. Otherwise the text returned is
// empty unless the host took another scale: 4 asked and 3 taken gives "4x does not fit the
// display: 3x", and 3 is saved if the window was not at 3 before.
std::string applyWindowScale(int32_t scale) {
    FrontEndState& front = state();
    Host& host = *front.host;
    const int32_t was = host.windowScale();
    const int32_t took = host.setWindowScale(scale == 0 ? host.largestScale() : scale);
    std::string refused;
    if (scale != 0 && took != scale) {
        refused =
            std::to_string(scale) + "x does not fit the display: " + std::to_string(took) + "x";
        if (took == was) {
            return refused;  // brought down to where it was: nothing changed
        }
    }
    // The largest scale is stored as no number, so the choice does not freeze at what fits today's
    // display.
    front.settings.scale = scale == 0 ? std::nullopt : std::optional<int>(took);
    saveChangedSettings();
    return refused;
}

// Kept apart from the other commands because these still work while a name is typed, when every
// other press goes to the name. Repeats are refused, or a held Alt+Enter would flip fullscreen
// back and forth.
bool carriedOutAsWindowCommand(const InputEvent& press) {
    FrontEndState& front = state();
    if (press.kind != InputEvent::Kind::keyDown || press.repeat) {
        return false;
    }
    if (press.alt && isEnterKey(press.name)) {
        carryOut(Action::fullscreen);
        return true;
    }
    if (press.ctrl && front.options.windowScale && press.name.size() == 1 && press.name[0] >= '1' &&
        press.name[0] <= '4') {
        if (std::string refused = applyWindowScale(press.name[0] - '0'); !refused.empty()) {
            // Breaks the message into two lines at the space before "the display". The search
            // relies on the wording in applyWindowScale: without those words, replace would throw.
            showStatus(refused.replace(refused.find(" the display"), 1, "\n"));
        }
        return true;
    }
    return false;
}

bool carriedOutAsCommand(const InputEvent& press) {
    if (press.repeat) {
        return false;
    }
    if (carriedOutAsWindowCommand(press)) {
        return true;
    }
    const bool key = press.kind == InputEvent::Kind::keyDown;
    // The keypad's minus and plus, where a player looks for the volume first.
    if (key && isAnyOf(press.name, {"Keypad -", "Keypad +"})) {
        // Returns before the bindings are searched, so another action bound to these keys is not
        // carried out here.
        carryOut(sameName(press.name, "Keypad -") ? Action::volumeDown : Action::volumeUp);
        return true;
    }
    const Settings& settings = state().settings;
    bool any = false;
    // The index is also the Action's value, so keys and buttons must keep the enum's order. A name
    // bound to several actions carries out each of them.
    for (size_t action = 0; action < actionCount; ++action) {
        if (isBound(key ? settings.keys[action] : settings.buttons[action], press.name)) {
            carryOut(static_cast<Action>(action));
            any = true;
        }
    }
    return any;
}

void carryOut(Action action) {
    FrontEndState& front = state();
    Settings& settings = front.settings;
    switch (action) {
        case Action::steerLeft:
        case Action::steerRight:
        case Action::fire:
            break;  // held: read at each tick
        case Action::pause:
            // A pause key first closes what covers the game.
            if (front.overlay != Overlay::none) {
                // pausedByPlayer is left alone: a game paused before the overlay opened stays
                // paused.
                front.overlay = Overlay::none;
            } else {
                front.pausedByPlayer = !front.pausedByPlayer;
            }
            break;
        case Action::newGame:
            // A game under way is not thrown away by one key: the question comes first.
            if (isReplaying() || gameHasEnded()) {
                // Only marks the choice; the next tick's input passes it to the game.
                startNewGame();
            } else {
                // The open question itself counts as a pause, so the game waits for the answer.
                front.askingNewGame = true;
            }
            break;
        case Action::help:
            toggleOverlay(Overlay::help);
            break;
        // Presses go from closed to the local table, then the online one if enabled, then closed
        // again.
        case Action::highScores:
            // A second press: today's online table, where the player turned it on.
            if (front.overlay == Overlay::highScores && settings.online.enabled) {
                showOnlineScores();
            } else if (front.overlay == Overlay::highScores ||
                       front.overlay == Overlay::onlineScores) {
                front.overlay = Overlay::none;
            } else {
                showHighScores(false);
            }
            break;
        case Action::mute:
            // The volumes keep their values, so unmuting brings them back.
            settings.mute = !settings.mute;
            applySoundSettings();
            saveChangedSettings();
            break;
        case Action::volumeDown:
            changeVolume(-volumeStep);
            break;
        case Action::volumeUp:
            changeVolume(volumeStep);
            break;
        case Action::fullscreen:
            front.host->setFullscreen(!front.host->isFullscreen());
            // Asks the host again, so that what is saved is the state it reports, not the one
            // requested.
            settings.fullscreen = front.host->isFullscreen();
            saveChangedSettings();
            break;
    }
}

}  // namespace tarblaze::frontend
