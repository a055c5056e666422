// What it implements: frontend/held_input.h.

#include "frontend/held_input.h"

#include <algorithm>
#include <cctype>

#include "frontend/input_names.h"

namespace tarblaze::frontend {

namespace {

// Keeps what is down now (keys, each pad's buttons, sticks, touch) apart from latched_, the
// presses since the last take. keyDown and buttonDown only record a press as held; latch is a
// separate call that makes it count for the game. peek merges both through the bindings in the
// settings, and take does the same, then empties the latch. Key and button names are stored in
// lower case, so one key spelled two ways is one entry.
std::string lowered(std::string_view name) {
    std::string text(name);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool bound(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& other) { return sameName(other, name); });
}

}  // namespace

// A name bound to two actions latches both, and |= keeps what earlier presses latched.
void HeldInput::latch(std::string_view name, bool key, const Settings& settings) {
    const auto& table = key ? settings.keys : settings.buttons;
    latched_.steerLeft |= bound(table[static_cast<size_t>(Action::steerLeft)], name);
    latched_.steerRight |= bound(table[static_cast<size_t>(Action::steerRight)], name);
    latched_.fire |= bound(table[static_cast<size_t>(Action::fire)], name);
    latched_.alt |= key && isAltKey(name);
}

bool HeldInput::keyDown(std::string_view name) {
    return keys_.insert(lowered(name)).second;
}

void HeldInput::keyUp(std::string_view name) {
    keys_.erase(lowered(name));
}

bool HeldInput::buttonDown(int32_t pad, std::string_view name) {
    return buttons_[pad].insert(lowered(name)).second;
}

void HeldInput::buttonUp(int32_t pad, std::string_view name) {
    buttons_[pad].erase(lowered(name));
}

void HeldInput::stick(int32_t pad, double x) {
    sticks_[pad] = x;
}

void HeldInput::padRemoved(int32_t pad) {
    buttons_.erase(pad);
    sticks_.erase(pad);
}

// Compares with the old state before overwriting it, so only a change from up to down counts: with
// left already held, touch(true, false, true) latches fire alone and returns true.
bool HeldInput::touch(bool left, bool right, bool fire) {
    const bool pressed = (left && !touchLeft_) || (right && !touchRight_) || (fire && !touchFire_);
    latched_.steerLeft |= left && !touchLeft_;
    latched_.steerRight |= right && !touchRight_;
    latched_.fire |= fire && !touchFire_;
    touchLeft_ = left;
    touchRight_ = right;
    touchFire_ = fire;
    return pressed;
}

void HeldInput::releaseAll() {
    keys_.clear();
    buttons_.clear();
    touchLeft_ = touchRight_ = touchFire_ = false;
    // Otherwise a press made just before would still act at the next tick.
    latched_ = {};
}

bool HeldInput::holds(Action action, const Settings& settings) const {
    const size_t index = static_cast<size_t>(action);
    const bool key = std::any_of(keys_.begin(), keys_.end(), [&](const std::string& name) {
        return bound(settings.keys[index], name);
    });
    const bool button = std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& pad) {
        return std::any_of(pad.second.begin(), pad.second.end(), [&](const std::string& name) {
            return bound(settings.buttons[index], name);
        });
    });
    return key || button;
}

TickHeld HeldInput::peek(const Settings& settings) const {
    const auto stickPast = [this](double sign) {
        // The sign turns both directions into one test: the dead zone is about 0.244, so x = -0.5
        // gives 0.5 for left and passes, and -0.5 for right and fails.
        return std::any_of(sticks_.begin(), sticks_.end(),
                           [sign](const auto& pad) { return pad.second * sign > stickDeadZone; });
    };
    TickHeld held;
    held.steerLeft =
        holds(Action::steerLeft, settings) || touchLeft_ || stickPast(-1) || latched_.steerLeft;
    held.steerRight =
        holds(Action::steerRight, settings) || touchRight_ || stickPast(1) || latched_.steerRight;
    held.fire = holds(Action::fire, settings) || touchFire_ || latched_.fire;
    // Alt goes by its key names, not by the settings' bindings.
    held.alt = std::any_of(keys_.begin(), keys_.end(), isAltKey) || latched_.alt;
    return held;
}

TickHeld HeldInput::take(const Settings& settings) {
    const TickHeld held = peek(settings);
    latched_ = {};
    return held;
}

int32_t HeldInput::keyNumber(std::string_view name) {
    // A new key takes the map's size before it is added: the first gets 0, the next 1. Entries are
    // never erased, so a key keeps its number after it is let go.
    return keyNumbers_.try_emplace(lowered(name), static_cast<int32_t>(keyNumbers_.size()))
        .first->second;
}

std::set<int32_t> HeldInput::heldKeyNumbers() {
    std::set<int32_t> numbers;
    for (const std::string& key : keys_) {
        numbers.insert(keyNumber(key));
    }
    return numbers;
}

}  // namespace tarblaze::frontend
