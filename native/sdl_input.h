#pragma once
// The native game's keyboard and game controllers, handed to the shared front end under
// the settings file's names: SDL's key names ("Left", "Space", "Left Alt") and its
// controller button names ("a", "dpleft"), the left stick, and the text typed.
// Controllers come and go while the game runs.

#include <cstdint>
#include <string_view>

union SDL_Event;

namespace tarblaze {

// How far the left stick's SDL value (of 32767) goes to the front end as -1 to 1.
inline constexpr double stickRange = 32767.0;

// Opens the controllers already plugged in.
void startInput();
void stopInput();

// Hands one event to the front end: keys and buttons pressed or let go, text typed,
// controllers added or removed. False for an event of no input.
bool passInputEvent(const SDL_Event& event, int64_t nowNs);

// True for the key names SDL knows (the settings file's test of a binding).
bool isKeyName(std::string_view name);

}  // namespace tarblaze
