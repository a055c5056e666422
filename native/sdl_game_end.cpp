// What it implements: native/sdl_game_end.h.

#include "native/sdl_game_end.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <variant>

#include "native/front_end_state.h"
#include "native/high_score_file.h"
#include "native/sdl_front_end.h"
#include "native/warn_once.h"
#include "ui/high_scores.h"

namespace tarblaze::front_end {

namespace {

// How long after a game's end (or after the name is stored) Enter, Space or Start
// starts the next: a fire key still held from the last shot must not skip the end.
constexpr int64_t newGameKeyDelayNs = 1'000'000'000;

// Why a record the player earned is not in the table, in the strip and on standard error.
constexpr std::string_view tableFullMessage =
    "the high-score table is full, so this record cannot be stored";
constexpr std::string_view beatenMeanwhileMessage =
    "record not stored: another game stored a better score (or filled the table) meanwhile";

void tellRecordFate(std::string_view message) {
    frontEnd->notice = message;
    warn(message);
}

void storeRecord(uint32_t score, const std::string& name) {
    FrontEnd& front = *frontEnd;
    const SaveResult result = saveHighScore(front.options.highScorePath, score, name);
    if (result == SaveResult::notARecord) {
        tellRecordFate(beatenMeanwhileMessage);
    } else if (result == SaveResult::notSaved) {
        warnOnce(front.toldScoresNotSaved,
                 "cannot write " +
                     (front.options.highScorePath.empty() ? std::string("a data folder")
                                                          : front.options.highScorePath) +
                     "; scores are not saved");
    }
}

}  // namespace

void openNameEntry(uint32_t score) {
    FrontEnd& front = *frontEnd;
    // A recorded game shown again is no game of the player's now.
    if (score == 0 || front.options.replay) {
        return;
    }
    const HighScoreTable table = readHighScores();
    if (!qualifiesForHighScores(score, table.entries)) {
        return;
    }
    // As the Windows game does, the entry number first: no name is asked for a record
    // that could not be stored.
    if (!recordEntryNumber(score, table)) {
        tellRecordFate(tableFullMessage);
        return;
    }
    front.overlay = Overlay::none;
    front.nameEntry.open(score, front.lastName, heldKeys());
    SDL_StartTextInput();
}

void confirmName() {
    NameEntry& entry = frontEnd->nameEntry;
    const uint32_t score = entry.score();
    frontEnd->lastName = entry.confirm();
    frontEnd->endedAtNs = nowNs();  // the moment before Enter starts a game counts anew
    SDL_StopTextInput();
    storeRecord(score, frontEnd->lastName);
}

// Enter confirms; so does a controller's Start, for a player away from the keyboard.
void handleNameEntryEvent(const SDL_Event& event) {
    NameEntry& entry = frontEnd->nameEntry;
    if (event.type == SDL_TEXTINPUT) {
        entry.typed(event.text.text);
    } else if (event.type == SDL_KEYUP) {
        entry.keyReleased(event.key.keysym.sym);
    } else if (event.type == SDL_KEYDOWN) {
        // Backspace held goes on erasing, as in any text box; Enter held confirms once.
        const SDL_Keycode key = event.key.keysym.sym;
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && event.key.repeat == 0 &&
            !entry.isHeldSinceOpening(key)) {
            confirmName();
        } else if (key == SDLK_BACKSPACE) {
            entry.eraseLast();
        }
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN &&
               event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        confirmName();
    }
}

bool actsDuringNameEntry(const Command& command) {
    return command == Command{Action::fullscreen} || std::holds_alternative<WindowScale>(command);
}

void noteWhetherGameEnded() {
    FrontEnd& front = *frontEnd;
    if (!gameHasEnded()) {
        front.endedAtNs = -1;
    } else if (front.endedAtNs < 0) {
        front.endedAtNs = nowNs();
    }
}

bool startsGameAfterItsEnd(const SDL_Event& event) {
    const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                     (event.key.keysym.mod & KMOD_ALT) == 0 &&
                     (event.key.keysym.sym == SDLK_RETURN ||
                      event.key.keysym.sym == SDLK_KP_ENTER || event.key.keysym.sym == SDLK_SPACE);
    const bool button = event.type == SDL_CONTROLLERBUTTONDOWN &&
                        event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    const FrontEnd& front = *frontEnd;
    if (!(key || button) || !gameHasEnded() || isReplaying() || front.endedAtNs < 0) {
        return false;
    }
    if (nowNs() >= front.endedAtNs + newGameKeyDelayNs) {
        startNewGame();
    }
    return true;
}

bool offersNewGame() {
    const FrontEnd& front = *frontEnd;
    return gameHasEnded() && !front.nameEntry.isOpen() && front.endedAtNs >= 0 &&
           nowNs() >= front.endedAtNs + newGameKeyDelayNs;
}

}  // namespace tarblaze::front_end
