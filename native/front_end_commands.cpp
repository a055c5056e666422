// What it implements: native/front_end_commands.h.

#include "native/front_end_commands.h"

#include <algorithm>
#include <string>
#include <variant>

#include "native/front_end_state.h"
#include "native/sdl_front_end.h"
#include "native/sdl_video.h"

namespace tarblaze::front_end {

namespace {

// Both volumes run from 0 to 100, so ten presses go from silence to full.
constexpr int32_t volumeStep = 10;

// Each volume is clamped by itself, so their distance can shrink at an end: music 95 and effects
// 50 go up to 100 and 60, and one step back gives 90 and 50.
void changeVolume(int32_t step) {
    Settings& settings = frontEnd->options.settings;
    settings.musicVolume = std::clamp(settings.musicVolume + step, 0, 100);
    settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, 100);
    applySoundSettings();
    saveChangedSettings();
}

// One value holds the overlay, so asking for help while the high scores show switches to help in
// one press.
void toggleOverlay(Overlay overlay) {
    FrontEnd& front = *frontEnd;
    front.overlay = front.overlay == overlay ? Overlay::none : overlay;
}

}  // namespace

// A window scale is handled and returned from first, because std::get<Action> below throws when
// the command holds anything else.
void carryOut(const Command& command) {
    FrontEnd& front = *frontEnd;
    Settings& settings = front.options.settings;
    if (const auto* window = std::get_if<WindowScale>(&command)) {
        // Read before the change, since the comparison below needs the old scale.
        const int32_t was = windowScale();
        const int32_t took = setWindowScale(window->scale);
        // Asked for 4x where 3x fits, the player is told so; coming from 2x, 3x is then saved,
        // while a window already at 3x saves nothing.
        if (took != window->scale) {
            showStatus(std::to_string(window->scale) +
                       "x does not fit\nthe display: " + std::to_string(took) + "x");
            if (took == was) {
                return;  // brought down to where it was: nothing changed
            }
        }
        settings.scale = took;
        saveChangedSettings();
        return;
    }
    switch (std::get<Action>(command)) {
        case Action::steerLeft:
        case Action::steerRight:
        case Action::fire:
            break;  // held: read at each tick
        case Action::pause:
            // Esc (a pause key) first closes what covers the game.
            if (front.overlay != Overlay::none) {
                front.overlay = Overlay::none;
            } else {
                front.pausedByPlayer = !front.pausedByPlayer;
            }
            break;
        case Action::newGame:
            // A game under way is not thrown away by one key; F2 again is a yes.
            if (!isReplaying() && !gameHasEnded() && !front.askingNewGame) {
                // The first press only asks; the next finds the flag set and starts the game. A
                // replay or an ended game skips the question.
                front.askingNewGame = true;
            } else {
                startNewGame();
            }
            break;
        case Action::help:
            toggleOverlay(Overlay::help);
            break;
        case Action::highScores:
            if (front.overlay == Overlay::highScores) {
                front.overlay = Overlay::none;
            } else {
                showHighScores();
            }
            break;
        case Action::mute:
            // The volumes stay as they are, so unmuting brings back the same levels.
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
            setFullscreen(!isFullscreen());
            // Read back after the switch, so the settings get the state the window reports and not
            // the one asked for.
            settings.fullscreen = isFullscreen();
            saveChangedSettings();
            break;
    }
}

}  // namespace tarblaze::front_end
