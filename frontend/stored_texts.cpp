// What it implements: the player's stored texts of frontend/parts.h, through the host:
// the settings written whole at each change, and the high-score table read again and
// merged just before a record is written, so that two copies of the game never lose
// one. A text that is there but cannot be read is never written over as if empty; a
// damaged table is kept before the new one replaces it; a write that fails is said in
// the strip, and what it would have stored is kept for the session and tried again.

#include <string>
#include <string_view>
#include <utility>

#include "app/quoted_text.h"
#include "app/warn_once.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"
#include "ui/high_score_text.h"

namespace tarblaze::frontend {

namespace {

// Why a record the player earned is not in the table, in the strip and on standard error.
constexpr std::string_view tableFullMessage =
    "the high-score table is full, so this record cannot be stored";
constexpr std::string_view beatenMeanwhileMessage =
    "record not stored: another game stored a better score (or filled the table) meanwhile";
void tell(bool& told, std::string_view message) {
    tellNotice(std::string(message));
    warnOnce(told, std::string(message));
}

// A text that is there but cannot be read, which is never written over.
std::string unreadableMessage(StoredText which) {
    const bool settings = which == StoredText::settings;
    return state().host->nameOf(which) + " cannot be read: it is left as it is, and " +
           (settings ? "settings are not saved (changes hold for this session)"
                     : "scores are not saved (this record is kept for this session)");
}

// In the strip, and once a run on standard error.
void tellNotWritten(bool& told, StoredText which) {
    const Host& host = *state().host;
    const bool settings = which == StoredText::settings;
    tellNotice(std::string(settings ? "settings not saved: " : "record not saved: ") +
               host.writeTrouble() +
               (settings ? "; they hold for this session" : "; it is kept for this session"));
    warnOnce(told, "cannot write " + host.nameOf(which) +
                       (settings ? "; settings are not saved" : "; scores are not saved"));
}

struct StoredTable {
    HighScoreTable table;
    bool damaged = false;
    bool unreadable = false;
    std::string text;  // as read, for the damaged copy
};

StoredTable readStoredTable() {
    ReadText read = state().host->read(StoredText::highScores);
    StoredTable stored;
    stored.unreadable = read.state == ReadText::State::unreadable;
    if (read.state == ReadText::State::cut) {
        // Its cut last line would read as a shortened entry.
        read.text.resize(read.text.rfind('\n') + 1);
    }
    HighScoreText parsed = parseHighScoreText(read.text);
    stored.table = std::move(parsed.table);
    stored.damaged = parsed.damaged || read.state == ReadText::State::cut;
    stored.text = std::move(read.text);
    return stored;
}

// Each of the entries still a record of the table, after it; false when none was.
bool addRecords(HighScoreTable& table, const std::vector<std::string>& entries) {
    bool added = false;
    for (const std::string& entry : entries) {
        const uint32_t score = static_cast<uint32_t>(readNumber(entry));
        if (recordEntryNumber(score, table)) {
            table.entries.push_back(entry);
            table.count = static_cast<int32_t>(table.entries.size());
            added = true;
        }
    }
    return added;
}

}  // namespace

void saveChangedSettings() {
    FrontEndState& front = state();
    Host& host = *front.host;
    const ReadText stored = host.read(StoredText::settings);
    if (stored.state == ReadText::State::unreadable || stored.state == ReadText::State::cut) {
        tell(front.toldSettingsNotSaved, unreadableMessage(StoredText::settings));
        return;
    }
    if (!host.write(StoredText::settings, formatSettings(front.settings))) {
        tellNotWritten(front.toldSettingsNotSaved, StoredText::settings);
    }
}

void bindingsChanged() {
    FrontEndState& front = state();
    const Settings& settings = front.settings;
    front.keys.clear();
    for (size_t action = 0; action < actionCount; ++action) {
        const auto bound = static_cast<Action>(action);
        std::vector<std::string> buttons;
        for (const std::string& name : settings.buttons[action]) {
            buttons.push_back(buttonLabel(name));
        }
        KeyHelp help{std::string(actionName(bound)), joinedNames(settings.keys[action]),
                     joinedNames(buttons)};
        // Built in, beside the bound keys.
        const char* builtIn = bound == Action::fullscreen   ? "Alt+Enter"
                              : bound == Action::volumeDown ? "Keypad -"
                              : bound == Action::volumeUp   ? "Keypad +"
                                                            : nullptr;
        if (builtIn != nullptr) {
            help.keys += help.keys.empty() ? builtIn : std::string(", ") + builtIn;
        }
        if (!help.keys.empty() || !help.buttons.empty()) {
            front.keys.push_back(std::move(help));
        }
    }
    front.keys.push_back({"pause while held", "Alt", ""});
    if (front.options.windowScale) {
        front.keys.push_back({"window scale", "Ctrl+1 to Ctrl+4", ""});
    }
}

HighScoreTable readHighScores() {
    FrontEndState& front = state();
    StoredTable stored = readStoredTable();
    if (stored.unreadable) {
        warnOnce(front.toldScoresDamaged, unreadableMessage(StoredText::highScores));
    } else if (stored.damaged) {
        const Host& host = *front.host;
        warnOnce(front.toldScoresDamaged,
                 inQuotes(host.nameOf(StoredText::highScores)) +
                     " is damaged: only its readable entries are shown, and it is kept as " +
                     inQuotes(host.nameOf(StoredText::damagedHighScores)) +
                     " before a record replaces it");
    }
    addRecords(stored.table, front.unsavedEntries);
    return std::move(stored.table);
}

void showHighScores(bool fromMenu) {
    FrontEndState& front = state();
    front.overlay = Overlay::highScores;
    front.overlayFromMenu = fromMenu;
    front.shownEntries = readHighScores().entries;
}

bool tableIsFull(uint32_t score) {
    if (recordEntryNumber(score, readHighScores())) {
        return false;
    }
    tellNotice(std::string(tableFullMessage));
    warn(tableFullMessage);
    return true;
}

void storeRecord(uint32_t score, const std::string& name) {
    FrontEndState& front = state();
    Host& host = *front.host;
    std::vector<std::string> entries = std::move(front.unsavedEntries);
    entries.push_back(recordEntry(score, name));
    front.unsavedEntries.clear();
    host.holdStorage(true);
    StoredTable stored = readStoredTable();
    HighScoreTable& table = stored.table;
    if (stored.unreadable) {
        front.unsavedEntries = std::move(entries);
        tell(front.toldScoresNotSaved, unreadableMessage(StoredText::highScores));
    } else if (!addRecords(table, entries)) {
        tellNotice(std::string(beatenMeanwhileMessage));
        warn(beatenMeanwhileMessage);
    } else if ((stored.damaged && !host.write(StoredText::damagedHighScores, stored.text)) ||
               !host.write(StoredText::highScores, formatHighScoreText(table))) {
        // Nothing is written while the damaged text cannot be kept.
        front.unsavedEntries = std::move(entries);
        tellNotWritten(front.toldScoresNotSaved, StoredText::highScores);
    }
    host.holdStorage(false);
}

}  // namespace tarblaze::frontend

namespace tarblaze::frontend {

void storeFailed(StoredText which, int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    front.pictureStale = true;
    tellNotWritten(
        which == StoredText::settings ? front.toldSettingsNotSaved : front.toldScoresNotSaved,
        which);
}

}  // namespace tarblaze::frontend
