#pragma once
// The rules of the high-score table, apart from the registry that stores it.
//
// Entries are texts such as "0300 -->ANN": the score padded to four digits, " -->"
// and the player's name. The table is the history of successive records.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze {

// Fixed text fields of the table: their size minus one characters.
inline constexpr size_t maxEntryLength = 199;
inline constexpr size_t maxPlayerNameLength = 189;

// The registry's count is hand-editable; at most this many entries are read, so a
// huge count neither exhausts memory nor stalls the start-up. It is also the table's
// room: a record goes only where the list shows it.
inline constexpr int32_t maxEntriesRead = 10000;

// The table as one load read it. Every user loads a copy of its own, so the info
// panel's list and the end-of-game entry never see each other's half-read table.
struct HighScoreTable {
    int32_t count = 0;                 // the stored count, which may exceed the entries read
    std::vector<std::string> entries;  // V1, V2, ... in order, each cut to maxEntryLength
};

// The score in decimal, padded with leading zeros to at least four digits.
std::string formatScore(uint32_t score);

// Skips leading spaces, then reads an optionally signed decimal number up to the
// first other character. Leading zeros stay decimal; no number reads as 0; values
// beyond the 32-bit range saturate at its ends.
int32_t readNumber(std::string_view text);

// How many entries to read for a stored count: none for a count of 0 or less.
int32_t entriesToRead(int32_t count);

// The number of the entry that a new record gets, and the count stored with it; nothing
// when every entry the game reads is taken (a count at or above the cap), since a new
// one could then only go where the list never shows it or over a stored one. A count
// below 0 is damaged like one that is not a number, so the record becomes V1.
std::optional<int32_t> nextEntryNumber(int32_t count);

// True when the score beats every entry; an entry that holds no number counts as 0.
// Entries and score are compared as unsigned 32-bit numbers.
bool qualifiesForHighScores(uint32_t score, std::span<const std::string> entries);

// The entry number under which the score is stored as a record of this table; nothing
// when it is no record there: an entry the game reads beats or equals it, or the table
// has no room.
std::optional<int32_t> recordEntryNumber(uint32_t score, const HighScoreTable& table);

// The stored text of a record.
std::string entryText(uint32_t score, std::string_view playerName);

// What the name box yields: cut to the name field, "NONAME" when empty.
std::string playerNameFromInput(std::string_view input);

}  // namespace tarblaze
