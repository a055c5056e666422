// What it implements: native/sdl_settings_page.h on SDL's key and button events and
// names, as the settings file writes them.

#include "native/sdl_settings_page.h"

#include <SDL.h>

#include <algorithm>

#include "native/sdl_input.h"

namespace tarblaze {

namespace {

constexpr int volumeStep = 10;

// Row numbers as chosen_ holds them: the fixed rows, then one for each action in the order of
// Action, then Back. rows() must push its lines in this same order, or the highlight and the
// change would fall on different rows.
enum Row : size_t { musicRow, effectsRow, scaleRow, fullscreenRow, pauseMusicRow, firstActionRow };
constexpr size_t backRow = firstActionRow + actionCount;
constexpr size_t rowCount = backRow + 1;

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// An action can be left with no name at all when bindOnly gives its last one to another; it then
// shows as "-".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text.empty() ? "-" : text;
}

// The name bound only to this action: taken from every other, so that no key or button
// does two things.
void bindOnly(std::array<std::vector<std::string>, actionCount>& table, size_t action,
              const std::string& name) {
    // With fire on "Space, X", binding X to another action leaves fire with Space, and X replaces
    // everything that other action had.
    for (std::vector<std::string>& names : table) {
        std::erase(names, name);
    }
    table[action] = {name};
}

}  // namespace

void SettingsPage::open() {
    open_ = true;
    chosen_ = 0;
    waitingForKey_ = false;
}

// Works in two modes: while waitingForKey_ is set the next press is a binding, otherwise it moves
// through the rows or changes a value.
SettingsPage::Change SettingsPage::handle(const SDL_Event& event, Settings& settings) {
    const bool key = event.type == SDL_KEYDOWN;
    const bool button = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (!open_ || (!key && !button)) {
        return Change::none;
    }
    // The side that did not send the event gets a value that matches none of the tests below.
    const SDL_Keycode code = key ? event.key.keysym.sym : SDLK_UNKNOWN;
    const int32_t pad = button ? int32_t{event.cbutton.button} : -1;
    if (waitingForKey_) {
        // The Enter that began the wait may still be held down; its repeats must not be bound.
        if (key && event.key.repeat != 0) {
            return Change::none;
        }
        waitingForKey_ = false;
        // These two call the wait off, so neither can be bound from this page.
        if (code == SDLK_ESCAPE || (button && pad == SDL_CONTROLLER_BUTTON_B)) {
            return Change::none;
        }
        // Waiting only begins on an action's row, so this cannot go below zero: row 7 less
        // firstActionRow, 5, is action 2.
        const size_t action = chosen_ - firstActionRow;
        if (key) {
            bindOnly(settings.keys, action, SDL_GetKeyName(code));
        } else {
            bindOnly(
                settings.buttons, action,
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(pad)));
        }
        return Change::bindings;
    }
    const bool up = code == SDLK_UP || pad == SDL_CONTROLLER_BUTTON_DPAD_UP;
    const bool down = code == SDLK_DOWN || pad == SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    const bool left = code == SDLK_LEFT || pad == SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    const bool right = code == SDLK_RIGHT || pad == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    // Enter needs a fresh press, so holding it does not flip a switch back and forth; the arrows
    // may repeat.
    const bool enter = (key && event.key.repeat == 0 &&
                        (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE)) ||
                       pad == SDL_CONTROLLER_BUTTON_A;
    const bool back = (key && code == SDLK_ESCAPE) || pad == SDL_CONTROLLER_BUTTON_B;
    if (back || (enter && chosen_ == backRow)) {
        open_ = false;
        return Change::closed;
    }
    if (up || down) {
        // Wraps at both ends: Up from row 0 adds rowCount - 1 and lands on Back.
        chosen_ = (chosen_ + (up ? rowCount - 1 : 1)) % rowCount;
        return Change::none;
    }
    const int step = left ? -1 : right ? 1 : 0;
    switch (chosen_) {
        case musicRow:
        case effectsRow: {
            int& volume = chosen_ == musicRow ? settings.musicVolume : settings.effectsVolume;
            // A volume of 95 goes up to 100, not 105. At the end of the range nothing changes, and
            // none is returned so that nothing is applied or saved.
            const int changed = std::clamp(volume + step * volumeStep, 0, 100);
            if (changed == volume) {
                return Change::none;
            }
            volume = changed;
            return Change::sound;
        }
        case scaleRow:
            if (step == 0) {
                return Change::none;
            }
            // An automatic scale counts as 1, so Right makes it 2 and Left makes it 1. Whether the
            // display holds the result is not known here; the caller puts it back if it does not.
            settings.scale = std::clamp(settings.scale.value_or(1) + step, 1, 4);
            return Change::scale;
        case fullscreenRow:
        case pauseMusicRow: {
            // With only two values, Left, Right and Enter all do the same: they flip the switch.
            if (step == 0 && !enter) {
                return Change::none;
            }
            bool& flag = chosen_ == fullscreenRow ? settings.fullscreen : settings.pauseMusic;
            flag = !flag;
            return chosen_ == fullscreenRow ? Change::fullscreen : Change::sound;
        }
        // An action's row, or Back without Enter. Only Enter begins the wait; Left and Right do
        // nothing here.
        default:
            waitingForKey_ = enter;
            return Change::none;
    }
}

std::vector<std::string> SettingsPage::rows(const Settings& settings) const {
    std::vector<std::string> rows;
    rows.push_back("Music volume   " + std::to_string(settings.musicVolume) + "%");
    rows.push_back("Effects volume " + std::to_string(settings.effectsVolume) + "%");
    rows.push_back("Scale          " +
                   (settings.scale ? std::to_string(*settings.scale) + "x" : std::string("auto")));
    rows.push_back("Fullscreen     " + onOff(settings.fullscreen));
    rows.push_back("Music pauses   " + onOff(settings.pauseMusic));
    for (size_t action = 0; action < actionCount; ++action) {
        std::string row(actionName(static_cast<Action>(action)));
        // Pads the name to 15 characters, the width of the labels above, so the values line up. A
        // name of 15 or more still gets one space after it.
        row.resize(std::max<size_t>(row.size() + 1, 15), ' ');
        if (waitingForKey_ && chosen_ == firstActionRow + action) {
            row += "press a key or button";
        } else {
            row += joined(settings.keys[action]) + " / " + joined(settings.buttons[action]);
        }
        rows.push_back(std::move(row));
    }
    rows.push_back("Back");
    return rows;
}

}  // namespace tarblaze
