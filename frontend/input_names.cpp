// What it implements: frontend/input_names.h.

#include "frontend/input_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarblaze::frontend {

namespace {

// Compares key and button names without regard to case and turns them into text to show. The Alt,
// Enter and label lookups all go through sameName, so they agree on what counts as the same name.
struct ButtonLabel {
    std::string_view name;
    std::string_view label;
};

// Every button name the settings file knows, as the pad's face reads it.
constexpr std::array<ButtonLabel, 21> buttonLabels{{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick"},
    {"rightstick", "Right stick"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"misc1", "Misc"},
    {"paddle1", "Paddle 1"},
    {"paddle2", "Paddle 2"},
    {"paddle3", "Paddle 3"},
    {"paddle4", "Paddle 4"},
    {"touchpad", "Touchpad"},
}};

}  // namespace

// Names of different length are unequal, so "Alt" does not match "Left Alt". The casts matter
// because std::tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [name](std::string_view other) { return sameName(name, other); });
}

bool isAltKey(std::string_view name) {
    return isAnyOf(name, {"Left Alt", "Right Alt", "Alt"});
}

bool isEnterKey(std::string_view name) {
    return isAnyOf(name, {"Return", "Keypad Enter"});
}

std::string buttonLabel(std::string_view name) {
    for (const ButtonLabel& row : buttonLabels) {
        if (sameName(row.name, name)) {
            return std::string(row.label);
        }
    }
    // A name without a row is shown as it is written.
    return std::string(name);
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        // The comma goes in only once there is text before it: "A" and "D" give "A, D", and an
        // empty list gives an empty string.
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

}  // namespace tarblaze::frontend
