#pragma once
// What the player did, as the front end reads it: keys by the settings file's key names
// ("Left", "Space", "Return", "Escape", "Left Alt", "Keypad -"), controller buttons by its
// button names ("a", "start", "dpleft"), and the text a key typed. Each host turns its
// own events into these.

#include <cstdint>
#include <string_view>

namespace tarblaze::frontend {

struct InputEvent {
    enum class Kind { keyDown, keyUp, buttonDown, buttonUp, text };
    Kind kind = Kind::keyDown;
    std::string_view name;  // the key's or the button's; the typed text for Kind::text
    bool repeat = false;    // a key held down, repeated by the keyboard
    bool alt = false;       // held with the key
    bool ctrl = false;
    int32_t pad = 0;  // which controller, for buttons
};

}  // namespace tarblaze::frontend
