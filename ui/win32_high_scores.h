#pragma once
// The high-score table kept under HKEY_CURRENT_USER\Software\Tarblaze.

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/high_scores.h"

namespace tarblaze {

// Reads the table, creating the key when it is missing. The start-up calls it once
// before any other thread exists, which creates the key on the first run.
HighScoreTable loadHighScores();
// Game thread, once per finished game: asks for a name and appends a record score.
void recordHighScore(uint32_t score, HWND owner);
// Dialog procedure of the list dialog 1200, run by the info panel.
INT_PTR CALLBACK highScoresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog procedure of the name entry 1300, run by recordHighScore.
INT_PTR CALLBACK nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The whole text of a window; empty when it has none.
std::string readWindowText(HWND window);
// Adds the text as the last line of the list box, unless it is empty.
void addListLine(const std::string& text, HWND listBox);

}  // namespace tarblaze
