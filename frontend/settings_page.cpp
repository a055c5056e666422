// What it implements: frontend/settings_page.h on the settings file's key and button
// names.

#include "frontend/settings_page.h"

#include <algorithm>

#include "frontend/input_names.h"

namespace tarblaze::frontend {

namespace {

// Turns presses into edits of the Settings it is handed and writes those settings out as rows of
// text. handle() works on the row kind that rowKind() derives from the chosen index, changes the
// value in place and returns a Change naming what was touched. Binding takes two presses: Enter on
// an action row sets waiting_, and the next key or button goes to bind(), which rearranges the key
// or button table through bindFirst(). rows() must list its lines in the order rowKind() assumes,
// since chosen_ indexes both.
constexpr int volumeStep = 10;
// Each action keeps this many keys at most: the page shows them on one row.
constexpr size_t maxKeysPerAction = 2;

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// Button names go through buttonLabel for display, while key names are shown as stored. The tables
// themselves keep the names, not the labels.
std::string shown(const std::vector<std::string>& names, bool buttons) {
    std::vector<std::string> labels;
    for (const std::string& name : names) {
        labels.push_back(buttons ? buttonLabel(name) : name);
    }
    return names.empty() ? std::string(noBinding) : joinedNames(labels);
}

using Table = std::array<std::vector<std::string>, actionCount>;

// Returns the first action in table order that has the name. If a text bound it to several
// actions, the later ones are not reported.
std::optional<size_t> ownerOf(const Table& table, std::string_view name) {
    for (size_t action = 0; action < actionCount; ++action) {
        for (const std::string& bound : table[action]) {
            if (sameName(bound, name)) {
                return action;
            }
        }
    }
    return std::nullopt;
}

// The name becomes the action's first. A name another action had is swapped: that
// action gets back, in its place, the first name this one had. Otherwise the first name
// this one had stays as its second.
std::string bindFirst(Table& table, size_t action, const std::string& name, bool buttons) {
    std::vector<std::string>& mine = table[action];
    const std::optional<size_t> owner = ownerOf(table, name);
    // True only when an owner was found and it is this action. The name just moves to the front,
    // so the list cannot grow and there is nothing to tell.
    if (owner == action) {
        std::erase_if(mine, [&](const std::string& bound) { return sameName(bound, name); });
        mine.insert(mine.begin(), name);
        return {};
    }
    const std::string label = buttons ? buttonLabel(name) : name;
    if (!owner) {
        mine.insert(mine.begin(), name);
        // With two names A, B and a new C the list is C, A, B and then shrinks to C, A. The min
        // matters for short lists: resizing a single name to two would add an empty one.
        mine.resize(std::min(mine.size(), maxKeysPerAction));
        return {};
    }
    std::vector<std::string>& theirs = table[*owner];
    const std::string other(actionName(static_cast<Action>(*owner)));
    auto taken = std::find_if(theirs.begin(), theirs.end(),
                              [&](const std::string& bound) { return sameName(bound, name); });
    // Nothing to give in exchange, so the other action just loses the name and may end up with
    // none.
    if (mine.empty()) {
        theirs.erase(taken);
        mine.push_back(name);
        return label + " was " + other + "'s: " + other + " has " +
               (theirs.empty() ? std::string(noBinding) : shown(theirs, buttons)) + " now";
    }
    // Taken before mine.front() is overwritten below. Example: this action has A, B and the other
    // C, D; binding C leaves C, B here and A, D there.
    const std::string given = mine.front();
    if (std::any_of(theirs.begin(), theirs.end(),
                    [&](const std::string& bound) { return sameName(bound, given); })) {
        theirs.erase(taken);  // a text that bound it to both already
    } else {
        *taken = given;
    }
    mine.front() = name;
    return label + " was " + other + "'s: " + other + " has " +
           (buttons ? buttonLabel(given) : given) + " now";
}

}  // namespace

// The row layout depends on withScale, so an index or a wait left from an earlier opening must not
// survive.
void SettingsPage::open(bool withScale) {
    open_ = true;
    withScale_ = withScale;
    chosen_ = 0;
    waiting_ = false;
    message_.clear();
}

// Maps a row index to its kind. Without the scale row, indexes from 2 on move up by one to match
// the enum: row 2 becomes 3, fullscreen, and row 4 becomes 5, the first action.
SettingsPage::Row SettingsPage::rowKind(size_t row) const {
    if (!withScale_ && row >= 2) {
        ++row;
    }
    if (row <= 4) {
        return static_cast<Row>(row);
    }
    if (row - 5 < actionCount) {
        return Row::action;
    }
    return row - 5 == actionCount       ? Row::online
           : row - 5 == actionCount + 1 ? Row::server
                                        : Row::back;
}

SettingsPage::Change SettingsPage::bind(const InputEvent& press, Settings& settings) {
    const bool key = press.kind == InputEvent::Kind::keyDown;
    if (key && press.repeat) {
        return Change::none;  // Enter held from the press that began the wait
    }
    // The wait ends here for refused presses too, so after Esc or Alt the player has to choose the
    // row again.
    waiting_ = false;
    if ((key && sameName(press.name, "Escape")) || (!key && sameName(press.name, "b"))) {
        message_ = key ? "Esc opens the menu: it cannot be bound" : "";
        return Change::none;
    }
    // Keys the game keeps for itself.
    if (key && isAltKey(press.name)) {
        message_ = "Alt pauses while held: it cannot be bound";
        return Change::none;
    }
    // Cannot go below zero: waiting_ is set only on an action row, and chosen_ does not move while
    // waiting, as handle() passes each press here first.
    const size_t action = chosen_ - firstActionRow();
    message_ =
        bindFirst(key ? settings.keys : settings.buttons, action, std::string(press.name), !key);
    return Change::bindings;
}

SettingsPage::Change SettingsPage::handle(const InputEvent& press, Settings& settings,
                                          int32_t largestScale) {
    const bool key = press.kind == InputEvent::Kind::keyDown;
    const bool button = press.kind == InputEvent::Kind::buttonDown;
    if (!open_ || (!key && !button)) {
        return Change::none;
    }
    // Comes before the navigation below, so that Up, Delete or Space can be bound instead of
    // acting on the page.
    if (waiting_) {
        return bind(press, settings);
    }
    const auto is = [&](std::initializer_list<std::string_view> keys,
                        std::initializer_list<std::string_view> buttons) {
        return key ? isAnyOf(press.name, keys) : isAnyOf(press.name, buttons);
    };
    const bool up = is({"Up"}, {"dpup"});
    const bool down = is({"Down"}, {"dpdown"});
    const bool left = is({"Left"}, {"dpleft"});
    const bool right = is({"Right"}, {"dpright"});
    // Enter and back ignore repeats, or a held key would keep toggling a switch. The arrows do
    // repeat, so holding one runs through rows or values.
    const bool enter = !press.repeat && is({"Return", "Keypad Enter", "Space"}, {"a"});
    const bool clear = is({"Delete", "Backspace"}, {"x"});
    const bool back = !press.repeat && is({"Escape"}, {"b"});
    const Row row = rowKind(chosen_);
    if (back || (enter && row == Row::back)) {
        open_ = false;
        return Change::closed;
    }
    if (up || down) {
        // Adding rowCount() - 1 steps back without taking an unsigned index below zero: from row
        // 0, Up lands on the last row.
        chosen_ = (chosen_ + (up ? rowCount() - 1 : 1)) % rowCount();
        message_.clear();
        return Change::none;
    }
    const int step = left ? -1 : right ? 1 : 0;
    switch (row) {
        case Row::music:
        case Row::effects: {
            int& volume = row == Row::music ? settings.musicVolume : settings.effectsVolume;
            // The clamp shortens the last step, so 95 goes to 100. At either end, or for a press
            // that is neither Left nor Right, the value stays and no change is reported.
            const int changed = std::clamp(volume + step * volumeStep, 0, 100);
            if (changed == volume) {
                return Change::none;
            }
            volume = changed;
            return Change::sound;
        }
        case Row::scale: {
            // auto, 1x, ... up to the largest that fits; auto comes back below 1x.
            const int now = settings.scale.value_or(0);
            const int next = std::clamp(now + step, 0, 4);
            if (step == 0 || next == now) {
                return Change::none;
            }
            // The setting is left alone and only the message tells why the press did nothing.
            if (next > largestScale) {
                message_ = std::to_string(next) + "x does not fit the display";
                return Change::none;
            }
            message_.clear();
            settings.scale = next == 0 ? std::nullopt : std::optional<int>(next);
            return Change::scale;
        }
        case Row::fullscreen:
        case Row::pauseMusic: {
            // Left, Right and Enter all flip the flag, since with two values the direction makes
            // no difference.
            if (step == 0 && !enter) {
                return Change::none;
            }
            bool& flag = row == Row::fullscreen ? settings.fullscreen : settings.pauseMusic;
            flag = !flag;
            return row == Row::fullscreen ? Change::fullscreen : Change::sound;
        }
        case Row::action: {
            const size_t action = chosen_ - firstActionRow();
            // Clears the action's keys and its buttons together, whichever device the press came
            // from.
            if (clear) {
                settings.keys[action].clear();
                settings.buttons[action].clear();
                message_.clear();
                return Change::bindings;
            }
            if (enter) {
                // Reports no change yet: the settings are touched only when bind() gets the next
                // press.
                waiting_ = true;
                message_.clear();
            }
            return Change::none;
        }
        case Row::online:
            if (step == 0 && !enter) {
                return Change::none;
            }
            settings.online.enabled = !settings.online.enabled;
            message_ =
                settings.online.enabled ? "Games of today's road are sent to the server" : "";
            return Change::online;
        case Row::server:
            if (enter) {
                message_ = "The server is set in the settings file";
            }
            return Change::none;
        // Enter on this row has already closed the page above; other presses do nothing here.
        case Row::back:
            return Change::none;
    }
    return Change::none;
}

std::vector<std::string> SettingsPage::rows(const Settings& settings) const {
    std::vector<std::string> rows;
    rows.push_back("Music volume   " + std::to_string(settings.musicVolume) + "%");
    rows.push_back("Effects volume " + std::to_string(settings.effectsVolume) + "%");
    if (withScale_) {
        rows.push_back("Scale          " + (settings.scale ? std::to_string(*settings.scale) + "x"
                                                           : std::string("auto")));
    }
    rows.push_back("Fullscreen     " + onOff(settings.fullscreen));
    rows.push_back("Music pauses   " + onOff(settings.pauseMusic));
    for (size_t action = 0; action < actionCount; ++action) {
        std::string row(actionName(static_cast<Action>(action)));
        // Pads to the 15 columns of the fixed labels, with at least one space after a longer name:
        // 6 letters fill up to 15, 16 letters become 17.
        row.resize(std::max<size_t>(row.size() + 1, 15), ' ');
        if (waiting_ && chosen_ == firstActionRow() + action) {
            row += "press a key or button";
        } else {
            row +=
                shown(settings.keys[action], false) + " / " + shown(settings.buttons[action], true);
        }
        rows.push_back(std::move(row));
    }
    rows.push_back("Online scores  " + onOff(settings.online.enabled));
    rows.push_back("Server         " + settings.online.server);
    rows.push_back("Back");
    return rows;
}

}  // namespace tarblaze::frontend
