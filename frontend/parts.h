#pragma once
// The steps the front end's parts share, each implemented in the file named.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_text.h"
#include "frontend/input_event.h"
#include "game/replay.h"
#include "ui/high_scores.h"
#include "ui/window_picture.h"

namespace tarblaze::frontend {

// front_end.cpp
// The player's pauses: P or Esc, Alt held, the focus elsewhere, the window unseen, an
// overlay, the question before a new game, the pause menu.
bool pausedByThePlayer();
bool isReplaying();
bool gameHasEnded();
// Closes what covers the game and starts a new one at the next tick.
void startNewGame();

// commands.cpp: what a key or a button does outside the menu and its pages. True when
// the press was one of them.
bool carriedOutAsCommand(const InputEvent& press);
// Alt+Enter and Ctrl+1 to Ctrl+4, which act even while a name is typed.
bool carriedOutAsWindowCommand(const InputEvent& press);
void carryOut(Action action);
void applySoundSettings();
// The window at that scale (0: the largest that fits), stored as it took it; what
// happened instead when it does not fit ("3x does not fit the display: 2x"), else "".
std::string applyWindowScale(int32_t scale);

// stored_texts.cpp
void saveChangedSettings();
// The bindings changed: the strip's key list follows.
void bindingsChanged();
// The table as stored, with the records of this session that could not be stored.
HighScoreTable readHighScores();
void showHighScores(bool fromMenu);
// The record stored (merged with the stored table read again); the strip says when not.
void storeRecord(uint32_t score, const std::string& name);
// A record the table cannot take because it is full: said, and no name is asked.
bool tableIsFull(uint32_t score);

// game_end.cpp
// How long after a game's end (or after the name is stored) Enter, Space, Start or a tap
// starts the next: a fire key still held from the last shot must not skip the end.
inline constexpr int64_t newGameKeyDelayNs = 1'000'000'000;
void openNameEntry(uint32_t score);
// While the name is typed: Enter (the pad's Start) stores it, Backspace erases.
void nameEntryPress(const InputEvent& press);
void typeIntoName(std::string_view text);
void confirmName();
void noteWhetherGameEnded();
// Enter, Space or Start once the game has ended; after a moment it starts the next.
bool startsGameAfterItsEnd(const InputEvent& press);
bool startGameAfterItsEnd();  // a tap
bool offersNewGame();

// replay_controls.cpp
bool replayIsOver();
std::optional<ReplayTick> nextReplayTick();
int32_t ticksPerTick();
bool watchesReplayAgain(const InputEvent& press);
// After a tick: a recorded game that has just run out is checked against its result.
void noteReplayEnd();
std::string_view replayStatus();

// pause_menu.cpp
bool handledByPauseMenu(const InputEvent& press);
bool handledBySettingsPage(const InputEvent& press);
bool answersNewGameQuestion(const InputEvent& press);
std::vector<std::string_view> pauseMenuItems();

// notices.cpp
void showStatus(std::string text);
std::string_view stripStatus();
void tellNotice(std::string text);

// picture.cpp
void composePicture();

// online_scores.cpp
void askTodaysRoad();
void showOnlineScores();
// A finished game of today's road sent under that name (else the last one sent); once.
void sendTodaysGame(const std::string& typedName);
// After each tick of an ended game: today's road sent once the record's name is asked
// (then once it is typed) or not asked.
void noteTodaysEnd();

}  // namespace tarblaze::frontend
