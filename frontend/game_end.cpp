// What it implements: the end of the player's game of frontend/parts.h: the record's
// name entry, then Enter, Space, the pad's Start or a tap for a new game after a moment.

#include <string>

#include "app/warn_once.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"
#include "ui/high_scores.h"
#include "ui/pixel_canvas.h"

namespace tarblaze::frontend {

namespace {

// The widest entry the high-score list shows whole, as the Windows game's name box takes
// no more than fits its width.
bool entryFitsTheList(uint32_t score, std::string_view name) {
    constexpr int32_t listRoom = windowPictureWidth - 4 * 6;
    return textWidth(entryText(score, name)) <= listRoom;
}

}  // namespace

void openNameEntry(uint32_t score) {
    FrontEndState& front = state();
    // A recorded game shown again is no game of the player's now.
    if (score == 0 || front.replay) {
        return;
    }
    if (!qualifiesForHighScores(score, readHighScores().entries)) {
        return;
    }
    // As the Windows game does, the entry number first: no name is asked for a record
    // that could not be stored.
    if (tableIsFull(score)) {
        return;
    }
    front.overlay = Overlay::none;
    // Today's road offers the name its last game was sent under.
    const std::string& offered =
        front.lastName.empty() && front.today ? front.settings.online.name : front.lastName;
    front.nameEntry.open(score, offered, front.held.heldKeyNumbers());
    front.host->setTextInput(true);
}

void confirmName() {
    FrontEndState& front = state();
    const uint32_t score = front.nameEntry.score();
    front.lastName = front.nameEntry.confirm();
    front.endedAtNs = front.nowNs;  // the moment before Enter starts a game counts anew
    front.host->setTextInput(false);
    storeRecord(score, front.lastName);
    sendTodaysGame(front.lastName);
}

void typeIntoName(std::string_view text) {
    NameEntry& entry = state().nameEntry;
    // A character at a time, while the entry still fits the list.
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        const std::string before = entry.text();
        entry.typed(text.substr(at, end - at));
        if (!entryFitsTheList(entry.score(), entry.text())) {
            entry.eraseLast();
            return;
        }
        if (entry.text() == before) {
            return;
        }
        at = end;
    }
}

// Enter confirms; so does a controller's Start, for a player away from the keyboard.
void nameEntryPress(const InputEvent& press) {
    FrontEndState& front = state();
    NameEntry& entry = front.nameEntry;
    if (press.kind == InputEvent::Kind::keyDown) {
        // Backspace held goes on erasing, as in any text box; Enter held confirms once.
        if (isEnterKey(press.name) && !press.repeat && !press.alt &&
            !entry.isHeldSinceOpening(front.held.keyNumber(press.name))) {
            confirmName();
        } else if (sameName(press.name, "Backspace")) {
            entry.eraseLast();
        }
    } else if (press.kind == InputEvent::Kind::buttonDown && sameName(press.name, "start")) {
        confirmName();
    }
}

void noteWhetherGameEnded() {
    FrontEndState& front = state();
    if (!gameHasEnded()) {
        front.endedAtNs = -1;
    } else {
        if (front.endedAtNs < 0) {
            front.endedAtNs = front.nowNs;
        }
        noteTodaysEnd();
    }
}

bool startGameAfterItsEnd() {
    const FrontEndState& front = state();
    if (!gameHasEnded() || isReplaying() || front.endedAtNs < 0 || front.nameEntry.isOpen()) {
        return false;
    }
    if (front.nowNs >= front.endedAtNs + newGameKeyDelayNs) {
        startNewGame();
    }
    return true;
}

bool startsGameAfterItsEnd(const InputEvent& press) {
    const bool key = press.kind == InputEvent::Kind::keyDown && !press.repeat && !press.alt &&
                     isAnyOf(press.name, {"Return", "Keypad Enter", "Space"});
    const bool button = press.kind == InputEvent::Kind::buttonDown && sameName(press.name, "start");
    return (key || button) && startGameAfterItsEnd();
}

bool offersNewGame() {
    const FrontEndState& front = state();
    return gameHasEnded() && !isReplaying() && !front.nameEntry.isOpen() && front.endedAtNs >= 0 &&
           front.nowNs >= front.endedAtNs + newGameKeyDelayNs;
}

}  // namespace tarblaze::frontend
