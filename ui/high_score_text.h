#pragma once
// The high-score table as text, for the front ends that keep it in a file of their own:
// the line "tarblaze high scores 1", then one entry per line ("0300 -->ANN", the history
// of records, oldest first). Damaged text gives every valid entry it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/high_scores.h"

namespace tarblaze {

// The longest text of a full table, each line with a carriage return too: what a reader
// need read at most.
size_t maxHighScoreTextBytes();

struct HighScoreText {
    HighScoreTable table;  // every valid entry, oldest first; count is their number
    bool damaged = false;  // the text held something besides its entries
};

HighScoreText parseHighScoreText(std::string_view text);
std::string formatHighScoreText(const HighScoreTable& table);

// A record's entry: the name cut and defaulted as the name box does, its control
// characters turned into spaces so that the entry stays one line.
std::string recordEntry(uint32_t score, std::string_view typedName);

}  // namespace tarblaze
