// What it implements: native/sdl_input.h on SDL's keyboard events and its GameController
// API. What it does not: what a command does, which is the front end's.

#include "native/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace tarblaze {

namespace {

// Turns SDL's keyboard and controller events into two results: commands, one for each action bound
// to a press, and a record of what is held, which heldInput samples for a tick. startInput
// resolves the configured names into lookup tables and opens the controllers; handleInputEvent
// then updates the held state and appends commands, and both paths use the same tables. Everything
// lives in one shared state object, so startInput must come before the events, and stopInput must
// close the controllers while SDL is still running.
struct Controller {
    SDL_GameController* handle;
    std::set<SDL_GameControllerButton> held;
    int32_t leftStickX = 0;
};

struct InputState {
    // Multimaps, because one key or button may serve several actions and one action may have
    // several keys.
    std::multimap<SDL_Keycode, Action> keys;
    std::multimap<SDL_GameControllerButton, Action> buttons;
    std::set<SDL_Keycode> heldKeys;
    std::map<SDL_JoystickID, Controller> controllers;
    // Kept beside the tables because those are ordered by code, while the strip lists names in the
    // order of the settings.
    Settings settings;  // the names, for the side strip
};

InputState input;

void openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        return;
    }
    // SDL names a device by its index when it is added but by its instance ID in later events, so
    // the map is keyed by the ID.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // SDL counts the opens of a controller. When the ID is already in the map, the extra open is
    // given back, so that the single close later really releases it.
    if (!input.controllers.try_emplace(id, Controller{handle, {}, 0}).second) {
        SDL_GameControllerClose(handle);  // already open: the added event of a known pad
    }
}

// The handle has no destructor to close it, so it is closed before the entry goes. Erasing the
// entry also drops its held buttons and stick position, so an unplugged pad cannot go on steering.
// An unknown ID is ignored.
void closeController(SDL_JoystickID id) {
    auto found = input.controllers.find(id);
    if (found != input.controllers.end()) {
        SDL_GameControllerClose(found->second.handle);
        input.controllers.erase(found);
    }
}

void onKeyDown(const SDL_KeyboardEvent& key, std::vector<Command>& commands) {
    // Noted before the repeat check and the early returns, so keys used in combinations count as
    // held too. A repeat also restores a key that is still down after releaseKeys.
    input.heldKeys.insert(key.keysym.sym);
    if (key.repeat != 0) {
        return;
    }
    const SDL_Keycode code = key.keysym.sym;
    if ((key.keysym.mod & KMOD_CTRL) != 0 && code >= SDLK_1 && code <= SDLK_4) {
        // The digit key codes are consecutive: Ctrl+3 gives 3. Returning here keeps an action
        // bound to the plain digit from firing as well.
        commands.emplace_back(WindowScale{static_cast<int32_t>(code - SDLK_1 + 1)});
        return;
    }
    // Checked before the bindings, so that an action bound to Enter does not fire along with the
    // fullscreen switch.
    if ((key.keysym.mod & KMOD_ALT) != 0 && (code == SDLK_RETURN || code == SDLK_KP_ENTER)) {
        commands.emplace_back(Action::fullscreen);
        return;
    }
    // The keypad's minus and plus, where a player looks for the volume first.
    if (code == SDLK_KP_MINUS || code == SDLK_KP_PLUS) {
        commands.emplace_back(code == SDLK_KP_MINUS ? Action::volumeDown : Action::volumeUp);
        return;
    }
    auto [first, last] = input.keys.equal_range(code);
    for (auto it = first; it != last; ++it) {
        commands.emplace_back(it->second);
    }
}

// Goes from what is held to what it is bound to. One match is enough, so an action with two keys
// down stays held when one of them is released.
bool isHeld(Action action) {
    for (SDL_Keycode code : input.heldKeys) {
        auto [first, last] = input.keys.equal_range(code);
        if (std::any_of(first, last,
                        [action](const auto& bound) { return bound.second == action; })) {
            return true;
        }
    }
    for (const auto& [id, controller] : input.controllers) {
        for (SDL_GameControllerButton button : controller.held) {
            auto [first, last] = input.buttons.equal_range(button);
            if (std::any_of(first, last,
                            [action](const auto& bound) { return bound.second == action; })) {
                return true;
            }
        }
    }
    return false;
}

// Any one pad past the dead zone is enough; a value exactly on its edge does not steer. With two
// pads pushed opposite ways, both directions are true.
bool stickSteers(bool left) {
    return std::any_of(input.controllers.begin(), input.controllers.end(), [left](const auto& pad) {
        return left ? pad.second.leftStickX < -stickDeadZone
                    : pad.second.leftStickX > stickDeadZone;
    });
}

// SDL's names for the buttons, as a player reads them on the pad.
std::string buttonLabel(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "D-pad right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "D-pad down";
        default:
            break;
    }
    // The button must be a valid one: SDL returns null for others, and a string cannot be built
    // from null. boundButtonNames filters them out beforehand.
    std::string name = SDL_GameControllerGetStringForButton(button);
    if (!name.empty()) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// No names give an empty text, which keyHelp relies on to leave out unbound actions.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

}  // namespace

void startInput(const Settings& settings) {
    // Emptied first, so that a second start replaces the old bindings instead of adding to them.
    input.keys.clear();
    input.buttons.clear();
    input.settings = settings;
    for (size_t action = 0; action < actionCount; ++action) {
        for (const std::string& name : settings.keys[action]) {
            const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
            // A name SDL does not know is passed over, and the action's other names still bind.
            if (code != SDLK_UNKNOWN) {
                input.keys.emplace(code, static_cast<Action>(action));
            }
        }
        for (const std::string& name : settings.buttons[action]) {
            const SDL_GameControllerButton button =
                SDL_GameControllerGetButtonFromString(name.c_str());
            if (button != SDL_CONTROLLER_BUTTON_INVALID) {
                input.buttons.emplace(button, static_cast<Action>(action));
            }
        }
    }
    // Controllers plugged in before the start also arrive as added events; opening
    // them twice is harmless.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        openController(device);
    }
}

void stopInput() {
    for (auto& [id, controller] : input.controllers) {
        SDL_GameControllerClose(controller.handle);
    }
    input.controllers.clear();
    input.heldKeys.clear();
}

void handleInputEvent(const SDL_Event& event, std::vector<Command>& commands) {
    switch (event.type) {
        case SDL_KEYDOWN:
            onKeyDown(event.key, commands);
            break;
        case SDL_KEYUP:
            input.heldKeys.erase(event.key.keysym.sym);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            auto pad = input.controllers.find(event.cbutton.which);
            // A press from a pad that is not open has nowhere to be recorded and brings no
            // command.
            if (pad == input.controllers.end()) {
                break;
            }
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            // A press is both held and turned into commands, so the same button can serve a tick's
            // input and a single action.
            pad->second.held.insert(button);
            auto [first, last] = input.buttons.equal_range(button);
            for (auto it = first; it != last; ++it) {
                commands.emplace_back(it->second);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONUP: {
            auto pad = input.controllers.find(event.cbutton.which);
            if (pad != input.controllers.end()) {
                pad->second.held.erase(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = input.controllers.find(event.caxis.which);
            if (pad != input.controllers.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // SDL reports an axis only when it changes, so the last value must stay for the
                // ticks in between. Negative is left.
                pad->second.leftStickX = event.caxis.value;
            }
            break;
        }
        default:
            break;
    }
}

// Left and right may both be true; nothing here picks one. Alt is read from the held keys
// themselves, so it works whatever the bindings are.
HeldInput heldInput() {
    HeldInput held;
    held.steerLeft = isHeld(Action::steerLeft) || stickSteers(true);
    held.steerRight = isHeld(Action::steerRight) || stickSteers(false);
    held.fire = isHeld(Action::fire);
    held.alt = input.heldKeys.count(SDLK_LALT) != 0 || input.heldKeys.count(SDLK_RALT) != 0;
    return held;
}

// A copy, so the name entry can still tell the keys that were down at its opening after they are
// released here.
std::set<int32_t> heldKeys() {
    return {input.heldKeys.begin(), input.heldKeys.end()};
}

// Clears the keyboard alone; the pads' buttons and sticks keep their state.
void releaseKeys() {
    input.heldKeys.clear();
}

bool buttonDoes(int32_t button, Action action) {
    auto [first, last] = input.buttons.equal_range(static_cast<SDL_GameControllerButton>(button));
    return std::any_of(first, last, [action](const auto& bound) { return bound.second == action; });
}

std::string boundKeyNames(Action action) {
    std::vector<std::string> names;
    for (const std::string& name : input.settings.keys[static_cast<size_t>(action)]) {
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        if (code != SDLK_UNKNOWN) {
            // The name is taken back from SDL's code, so the strip shows SDL's spelling: "left" in
            // the settings reads "Left".
            names.emplace_back(SDL_GetKeyName(code));
        }
    }
    return joined(names);
}

std::string boundButtonNames(Action action) {
    std::vector<std::string> names;
    for (const std::string& name : input.settings.buttons[static_cast<size_t>(action)]) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) {
            names.push_back(buttonLabel(button));
        }
    }
    return joined(names);
}

bool isKeyName(std::string_view name) {
    // A string_view need not end in a null character, which SDL's function needs, so the name is
    // copied first.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace tarblaze
