#pragma once
// The steps the native front end's parts share: its clock, the settings applied and
// saved, the strip's passing status line, the player's pauses, a new game chosen.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/high_scores.h"
#include "ui/window_picture.h"

namespace tarblaze::front_end {

// The loop's high-resolution clock.
int64_t nowNs();

void saveChangedSettings();
void applySoundSettings();
// A line of a key's doing, shown in the strip for a few seconds.
void showStatus(std::string text);

// The player's pauses: P or Esc, Alt held, another window active, the window unseen, an
// overlay, the question before a new game, the pause menu.
bool pausedByThePlayer();
bool isReplaying();
bool gameHasEnded();
// Closes what covers the game and starts a new one before the next tick.
void startNewGame();

// The table as the file holds it. A damaged file is said once a run: what it holds
// besides its entries is not lost, the next record keeps it beside the new table.
HighScoreTable readHighScores();
void showHighScores();
// The strip's list of the keys and buttons as bound now.
std::vector<KeyHelp> keyHelp();

}  // namespace tarblaze::front_end
