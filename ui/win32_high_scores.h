#pragma once
// The high-score table kept under HKEY_CURRENT_USER\Software\Tarblaze.

#include <windows.h>

#include <cstdint>

namespace tarblaze {

// Start-up (main thread, before any other thread): reads the table, creating the key.
void loadHighScores();
// Game thread, once per finished game: asks for a name and appends a record score.
void recordHighScore(uint32_t score, HWND owner);
// Dialog procedure of the list dialog 1200, run by the info panel.
INT_PTR CALLBACK highScoresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tarblaze
