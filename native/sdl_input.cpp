// What it implements: native/sdl_input.h on SDL's keyboard events and its GameController
// API. What it does not: what a key or button does, which is the front end's.

#include "native/sdl_input.h"

#include <SDL.h>

#include <map>
#include <string>

#include "frontend/front_end.h"

namespace tarblaze {

namespace {

// Turns SDL's key, text and controller events into input events for the front end, passing on the
// caller's time with them. The map holds one open handle per joystick instance id and is the state
// the rest share: opening adds to it, removal and stopping close its handles, and buttons and the
// stick count only for ids found in it. Events come in through passInputEvent, whose result tells
// whether the event was one of input, even if it was then dropped.
std::map<SDL_JoystickID, SDL_GameController*> controllers;

void openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // SDL counts the opens of a device and hands back the same handle, so a second open finds its
    // id in the map and the close only takes back the extra count.
    if (!controllers.try_emplace(id, handle).second) {
        SDL_GameControllerClose(handle);  // already open: the added event of a known pad
    }
}

void closeController(SDL_JoystickID id) {
    auto found = controllers.find(id);
    if (found != controllers.end()) {
        SDL_GameControllerClose(found->second);
        controllers.erase(found);
        frontend::padRemoved(id);
    }
}

void passKey(const SDL_KeyboardEvent& key, int64_t nowNs) {
    using Kind = frontend::InputEvent::Kind;
    frontend::InputEvent event;
    event.kind = key.type == SDL_KEYDOWN ? Kind::keyDown : Kind::keyUp;
    // SDL gives an empty name for a key it has no name for; such a key is dropped.
    const std::string name = SDL_GetKeyName(key.keysym.sym);
    if (name.empty()) {
        return;
    }
    event.name = name;
    event.repeat = key.repeat != 0;
    event.alt = (key.keysym.mod & KMOD_ALT) != 0;
    event.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    frontend::takeInput(event, nowNs);
}

void passButton(const SDL_ControllerButtonEvent& button, int64_t nowNs) {
    if (!controllers.contains(button.which)) {
        return;
    }
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    if (name == nullptr) {
        return;
    }
    using Kind = frontend::InputEvent::Kind;
    frontend::InputEvent event;
    event.kind = button.type == SDL_CONTROLLERBUTTONDOWN ? Kind::buttonDown : Kind::buttonUp;
    event.name = name;
    event.pad = button.which;
    frontend::takeInput(event, nowNs);
}

}  // namespace

void startInput() {
    // Controllers plugged in before the start also arrive as added events; opening
    // them twice is harmless.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        openController(device);
    }
}

void stopInput() {
    for (auto& [id, controller] : controllers) {
        SDL_GameControllerClose(controller);
    }
    controllers.clear();
}

bool passInputEvent(const SDL_Event& event, int64_t nowNs) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            passKey(event.key, nowNs);
            return true;
        case SDL_TEXTINPUT: {
            frontend::InputEvent text;
            text.kind = frontend::InputEvent::Kind::text;
            text.name = event.text.text;
            frontend::takeInput(text, nowNs);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removed, button and axis events it is the
            // instance id that keys the map.
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            passButton(event.cbutton, nowNs);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (controllers.contains(event.caxis.which) &&
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // 32767 gives 1.0, 16384 about 0.5, and -32768 a hair below -1. The other axes are
                // taken but passed on to nobody.
                frontend::stickMoved(event.caxis.which, event.caxis.value / stickRange);
            }
            return true;
        default:
            return false;
    }
}

bool isKeyName(std::string_view name) {
    // The copy ends in the null that SDL needs and a string_view may lack.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace tarblaze
