/*
 * Turns browser key codes and labels into the settings' key names, those names into small numbers,
 * and controller button names into gamepad indices and back, all by searching constant tables in
 * order. keyName asks for the label's name first and the code's second, except on the keypad;
 * keyNumber takes the name that results, and isWebKeyName rests on keyNumber. The names returned
 * are views into static text, never into the caller's, so they outlive the strings passed in.
 */
#include "web/key_names.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tarblaze {

namespace {

// No code appears twice, but a name can: Enter and NumpadEnter both give "Return", so a search by
// name stops at Enter's row.
struct KeyRow {
    std::string_view code;
    std::string_view name;
};

// Letters and digits are built from their codes; these are the rest.
constexpr std::array<KeyRow, 38> namedKeys{{
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"Space", "Space"},
    {"Escape", "Escape"},
    {"Enter", "Return"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"Backslash", "\\"},
    {"Backquote", "`"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    // By position whatever the label: the keypad's own names, as the native game's.
    {"NumpadEnter", "Return"},
    {"NumpadSubtract", "Keypad -"},
    {"NumpadAdd", "Keypad +"},
    {"Delete", "Delete"},  // clears a row of the settings page
}};

// The order counts: keyNumber numbers the 38 rows above first, then A to Z as 38 to 63 and 0 to 9
// as 64 to 73.
constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view digits = "0123456789";

// A label of one printable ASCII character the game binds: a letter, a digit or a mark.
std::string_view nameOfLabel(std::string_view label) {
    // The size is in bytes, so "Enter" and a letter outside ASCII in UTF-8 both leave the choice
    // to the key's code.
    if (label.size() != 1) {
        return {};
    }
    const char c =
        label[0] >= 'a' && label[0] <= 'z' ? static_cast<char>(label[0] - 'a' + 'A') : label[0];
    for (const std::string_view set : {letters, digits}) {
        if (const size_t at = set.find(c); at != std::string_view::npos) {
            return set.substr(at, 1);
        }
    }
    // Only one-character names can match: the label " " finds nothing here, and the space bar gets
    // its name from its code.
    for (const KeyRow& row : namedKeys) {
        if (row.name.size() == 1 && row.name[0] == c) {
            return row.name;
        }
    }
    return {};
}

std::string_view nameOfCode(std::string_view code) {
    for (const KeyRow& row : namedKeys) {
        if (row.code == code) {
            return row.name;
        }
    }
    // "KeyQ" and "Digit7": the one character after the prefix.
    const auto single = [&code](std::string_view prefix, std::string_view set) -> std::string_view {
        // The exact length keeps longer codes out and makes sure code.back() has a character to
        // read.
        if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) {
            return {};
        }
        const size_t at = set.find(code.back());
        return at == std::string_view::npos ? std::string_view{} : set.substr(at, 1);
    };
    if (std::string_view letter = single("Key", letters); !letter.empty()) {
        return letter;
    }
    return single("Digit", digits);
}

}  // namespace

std::string_view keyName(std::string_view code, std::string_view label) {
    // The subtract key's label is "-", which would name it as the main row's minus. "Numpad1" has
    // no row, so it gives "" rather than "1".
    if (code.starts_with("Numpad")) {
        return nameOfCode(code);
    }
    const std::string_view byLabel = nameOfLabel(label);
    return byLabel.empty() ? nameOfCode(code) : byLabel;
}

int32_t keyNumber(std::string_view name) {
    for (size_t row = 0; row < namedKeys.size(); ++row) {
        if (namedKeys[row].name == name) {
            return static_cast<int32_t>(row);
        }
    }
    // Only capitals match: "X" is 38 + 23 = 61, while "x" gives -1. A mark such as "-" was already
    // found as row 9.
    if (name.size() == 1) {
        if (size_t at = letters.find(name[0]); at != std::string_view::npos) {
            return static_cast<int32_t>(namedKeys.size() + at);
        }
        if (size_t at = digits.find(name[0]); at != std::string_view::npos) {
            return static_cast<int32_t>(namedKeys.size() + letters.size() + at);
        }
    }
    return -1;
}

bool isWebKeyName(std::string_view name) {
    return keyNumber(name) >= 0;
}

}  // namespace tarblaze

namespace tarblaze {

namespace {

struct ButtonRow {
    std::string_view name;
    int32_t index;
};

// Indices 6 and 7, the triggers in the standard mapping, have no row, so standardButtonName gives
// "" for them.
constexpr std::array<ButtonRow, 15> standardButtons{{
    {"a", 0},
    {"b", 1},
    {"x", 2},
    {"y", 3},
    {"leftshoulder", 4},
    {"rightshoulder", 5},
    {"back", 8},
    {"start", 9},
    {"leftstick", 10},
    {"rightstick", 11},
    {"dpup", 12},
    {"dpdown", 13},
    {"dpleft", 14},
    {"dpright", 15},
    {"guide", 16},
}};

const ButtonRow* buttonRow(std::string_view name) {
    for (const ButtonRow& row : standardButtons) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

int32_t standardButtonIndex(std::string_view name) {
    const ButtonRow* row = buttonRow(name);
    return row != nullptr ? row->index : -1;
}

std::string_view standardButtonName(int32_t index) {
    // Compares the stored index, not the row's position: "back" is row 6 but button 8.
    for (const ButtonRow& row : standardButtons) {
        if (row.index == index) {
            return row.name;
        }
    }
    return {};
}

}  // namespace tarblaze
