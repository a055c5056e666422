#pragma once
// The native game's high-score table: the registry table's entries and rules (the
// history of records, oldest first, each "0300 -->ANN"), kept as a small text file in
// the user's data folder. The file is replaced whole at each record, so a crash or a
// kill never leaves a cut table. A damaged file gives every valid entry it holds, and
// is kept beside the table under another name before the next record replaces it. A
// file that is there but cannot be read, or is no regular file of the player's, is left
// as it is: no record is stored over it.
// The file holds the table's text (ui/high_score_text.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/high_score_text.h"

namespace tarblaze {

struct HighScoreFile {
    HighScoreTable table;  // every valid entry, oldest first
    bool damaged = false;  // held something besides its entries, or more than a full table
    // There but not to be read (no permission, a device, a pipe, a folder): no record is
    // stored over it, and it is left as it is.
    bool unreadable = false;
};

// userDataFolder() + "/high-scores.txt"; "" when there is no data folder.
std::string highScoreFilePath();

// The table in the file at path: empty when there is none. Reads at most what a full
// table takes, so a huge file costs no more.
HighScoreFile loadHighScoreFile(const std::string& path);

enum class SaveResult {
    saved,       // the record is in the file
    notARecord,  // the table read again holds an equal or better score, or is full
    notSaved,    // the folder or the file cannot be written, or the file is not one to replace
                 // (unreadable, see whyNotReplaced): scores are not being kept
};

// Adds a finished game's score under the name typed (cut and defaulted as the name box
// does; control characters become spaces, so the entry stays one line). Reads the table
// again first, under the folder's lock, so a record stored meanwhile by another copy of
// the game is kept and still counts, and makes the folder when it is missing. A damaged
// file is first kept beside it as path + ".damaged" (".damaged-2", ... when that name is
// taken); when it cannot be kept, nothing is written.
SaveResult saveHighScore(const std::string& path, uint32_t score, std::string_view typedName);

// The file at path kept as it is under path + ".damaged" (".damaged-2", ... when that
// name is taken); false when it cannot be.
bool keepDamagedHighScoreFile(const std::string& path);

}  // namespace tarblaze
