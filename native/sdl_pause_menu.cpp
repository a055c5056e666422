// What it implements: native/sdl_pause_menu.h. What it does not: the pages' looks,
// which ui/window_picture draws, nor the settings page's rows (native/sdl_settings_page).

#include "native/sdl_pause_menu.h"

#include <SDL.h>

#include <iterator>
#include <string>

#include "native/front_end_state.h"
#include "native/sdl_front_end.h"
#include "native/sdl_input.h"
#include "native/sdl_video.h"

namespace tarblaze::front_end {

namespace {

// Decides what an event means to whatever covers the game: the pause menu, the settings page or
// the new game question. Each handler reads and changes the shared front end state and returns
// true when it took the event, so that the caller can stop there. The menu is open exactly while
// menuChoice holds a value, which is the index of the chosen item. Key and button presses first
// become a step, and the step then moves the choice or carries it out.
enum class MenuItem { resume, newGame, help, highScores, settings, quit };
// The order must match MenuItem: the chosen index is cast straight to it, so a text moved alone
// would carry out another item's action.
constexpr std::string_view menuItems[] = {"Resume",      "New game", "Help",
                                          "High scores", "Settings", "Quit"};
constexpr size_t menuItemCount = std::size(menuItems);

void chooseMenuItem(MenuItem item) {
    FrontEnd& front = *frontEnd;
    switch (item) {
        case MenuItem::resume:
            front.menuChoice.reset();
            front.pausedByPlayer = false;
            break;
        case MenuItem::newGame:
            startNewGame();  // the menu was the question
            break;
        case MenuItem::help:
            front.overlay = Overlay::help;  // over the menu; Esc comes back to it
            break;
        case MenuItem::highScores:
            showHighScores();
            break;
        case MenuItem::settings:
            front.settingsPage.open();
            break;
        case MenuItem::quit:
            front.closed = true;
            break;
    }
}

}  // namespace

std::span<const std::string_view> pauseMenuItems() {
    return menuItems;
}

bool handledBySettingsPage(const SDL_Event& event) {
    FrontEnd& front = *frontEnd;
    if (!front.settingsPage.isOpen()) {
        return false;
    }
    Settings& settings = front.options.settings;
    // The page has already written the new value into the settings when this returns; the cases
    // apply it to the running game and save it.
    switch (front.settingsPage.handle(event, settings)) {
        case SettingsPage::Change::none:
        case SettingsPage::Change::closed:
            break;
        case SettingsPage::Change::sound:
            applySoundSettings();
            saveChangedSettings();
            break;
        case SettingsPage::Change::scale: {
            const int32_t asked = *settings.scale;
            const int32_t was = windowScale();
            // The window may grant less than was asked, and the setting takes what it got. With
            // room for 3x, asking 4x at 3x shows the message and saves nothing, while asking 5x at
            // 2x shows it and saves 3x.
            settings.scale = setWindowScale(asked);
            if (settings.scale != asked) {
                showStatus(std::to_string(asked) +
                           "x does not fit\nthe display: " + std::to_string(*settings.scale) + "x");
                if (settings.scale == was) {
                    break;  // brought down to where it was: nothing changed
                }
            }
            saveChangedSettings();
            break;
        }
        case SettingsPage::Change::fullscreen:
            setFullscreen(settings.fullscreen);
            // Read back from the window, so that a switch that did not happen is not saved as if
            // it had.
            settings.fullscreen = isFullscreen();
            saveChangedSettings();
            break;
        case SettingsPage::Change::bindings:
            startInput(settings);
            front.keys = keyHelp();
            saveChangedSettings();
            break;
    }
    // Every press is kept from the game while the page is open, even one that changed nothing;
    // releases and other events go on to the caller.
    return event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
}

// Esc, or the pad's pause button (Start), opens the menu; in it Up and Down (the d-pad)
// choose, Enter or Space (A) carry out, Esc (B, the pause button) go back to the game.
bool handledByPauseMenu(const SDL_Event& event) {
    FrontEnd& front = *frontEnd;
    // These lie over the menu or stand in its place, so their keys must not also move the choice
    // beneath them.
    if (front.settingsPage.isOpen() || front.nameEntry.isOpen() || front.askingNewGame ||
        front.overlay != Overlay::none) {
        return false;
    }
    enum class Step { none, open, up, down, choose, back } step = Step::none;
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        // A held Esc would otherwise open and close the menu in turn, and a held Enter choose
        // again and again. Up and Down take repeats, so holding them runs through the items.
        const bool first = event.key.repeat == 0;
        if (key == SDLK_ESCAPE && first) {
            step = front.menuChoice ? Step::back : Step::open;
        } else if (front.menuChoice && (key == SDLK_UP || key == SDLK_w)) {
            step = Step::up;
        } else if (front.menuChoice && (key == SDLK_DOWN || key == SDLK_s)) {
            step = Step::down;
        } else if (front.menuChoice && first &&
                   (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)) {
            step = Step::choose;
        }
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        const Uint8 button = event.cbutton.button;
        // Tested before the fixed buttons, so a button bound to pause closes the menu even if it
        // is A or on the d-pad.
        if (buttonDoes(button, Action::pause)) {
            step = front.menuChoice ? Step::back : Step::open;
        } else if (front.menuChoice) {
            step = button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? Step::up
                   : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? Step::down
                   : button == SDL_CONTROLLER_BUTTON_A         ? Step::choose
                   : button == SDL_CONTROLLER_BUTTON_B         ? Step::back
                                                               : Step::none;
        }
    }
    switch (step) {
        case Step::none:
            return false;
        case Step::open:
            front.menuChoice = 0;
            break;
        case Step::up:
            // The count is added before the 1 is taken off because the sum is unsigned: from item
            // 0 of 6 it is 5, the last item, where 0 - 1 would wrap to a huge number and land on
            // 3.
            front.menuChoice = (*front.menuChoice + menuItemCount - 1) % menuItemCount;
            break;
        case Step::down:
            front.menuChoice = (*front.menuChoice + 1) % menuItemCount;
            break;
        case Step::choose:
            chooseMenuItem(static_cast<MenuItem>(*front.menuChoice));
            break;
        case Step::back:
            // Going back is the same as choosing Resume: the menu closes and the player's pause
            // ends with it.
            chooseMenuItem(MenuItem::resume);
            break;
    }
    return true;
}

// Does not look whether the question is being asked, so call it only while it is; otherwise any
// Enter or A would start a new game. Other presses return false and leave the question open.
bool answersNewGameQuestion(const SDL_Event& event) {
    bool yes = false;
    bool no = false;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        yes = key == SDLK_y || key == SDLK_RETURN || key == SDLK_KP_ENTER;
        no = key == SDLK_n || key == SDLK_ESCAPE;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        yes = event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
        no = event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
    }
    if (yes) {
        startNewGame();
    } else if (no) {
        frontEnd->askingNewGame = false;
    }
    return yes || no;
}

}  // namespace tarblaze::front_end
