#pragma once
// The native game's keyboard and game controllers, turned into what the game and the
// front end act on: the held steering, fire and Alt keys, read at each tick, and the
// one-shot commands (pause, new game, overlays, sound, window). Controllers come and go
// while the game runs.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "native/settings_file.h"

union SDL_Event;

namespace tarblaze {

// Ctrl+1 to Ctrl+4: the window at that scale.
struct WindowScale {
    int32_t scale;  // 1 to 4
    bool operator==(const WindowScale&) const = default;
};

// A one-shot command: a bound action pressed (steering and fire, held, are read at each
// tick instead), or a window scale.
using Command = std::variant<Action, WindowScale>;

// What is held at this moment, by keyboard or controller.
struct HeldInput {
    bool steerLeft = false;
    bool steerRight = false;
    bool fire = false;
    bool alt = false;  // pauses while held, as in the Windows game
};

// How far the left stick must be pushed to steer, of 32767.
inline constexpr int32_t stickDeadZone = 8000;

// Opens the controllers already plugged in; bindings from the settings (names that SDL
// does not know bind nothing).
void startInput(const Settings& settings);
void stopInput();

// Takes one event: keys and buttons pressed or let go, controllers added or removed.
// Commands pressed are appended to commands.
void handleInputEvent(const SDL_Event& event, std::vector<Command>& commands);
HeldInput heldInput();
// The keys down now (SDL key codes).
std::set<int32_t> heldKeys();
// Forgets every key held, as when the window loses the focus (its key-up events then
// never come).
void releaseKeys();

// True when the controller button (SDL's number) is bound to the action.
bool buttonDoes(int32_t button, Action action);

// The keys bound to an action, for the side strip: "Space, X".
std::string boundKeyNames(Action action);
// The controller buttons bound to it: "A, B", "D-pad left".
std::string boundButtonNames(Action action);
// True for the key names SDL knows (the settings file's test of a binding).
bool isKeyName(std::string_view name);

}  // namespace tarblaze
