/*
 * Works out scores, entry texts and entry numbers without storing anything itself.
 * recordEntryNumber settles whether a score is a record: it compares the score with the number at
 * the head of the entries and then asks nextEntryNumber for a free place. Scores live only inside
 * the entry texts, so readNumber has to recover them for each comparison.
 */
#include "ui/high_scores.h"

#include <algorithm>
#include <limits>

namespace tarblaze {

std::string formatScore(uint32_t score) {
    std::string digits = std::to_string(score);
    if (digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), '0');
    }
    return digits;
}

int32_t readNumber(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    // One past the largest magnitude either sign can hold, so the digits can stop
    // accumulating there without overflowing.
    constexpr int64_t magnitudeLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // At the limit a further digit gives at most 21474836489, well within 64 bits, before it
        // is cut back. "2147483648" ends as 2147483647, while "-2147483648" stays exact.
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), magnitudeLimit);
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t entriesToRead(int32_t count) {
    return std::clamp(count, 0, maxEntriesRead);
}

std::optional<int32_t> nextEntryNumber(int32_t count) {
    // A count of 9999 gives entry 10000, 10000 gives nothing, and -5 gives entry 1.
    if (count >= maxEntriesRead) {
        return std::nullopt;
    }
    return std::max(count, 0) + 1;
}

bool qualifiesForHighScores(uint32_t score, std::span<const std::string> entries) {
    // An equal score is no record. In an empty table even a score of 0 qualifies.
    return std::none_of(entries.begin(), entries.end(), [score](const std::string& entry) {
        return static_cast<uint32_t>(readNumber(entry)) >= score;
    });
}

std::optional<int32_t> recordEntryNumber(uint32_t score, const HighScoreTable& table) {
    if (!qualifiesForHighScores(score, table.entries)) {
        return std::nullopt;
    }
    return nextEntryNumber(table.count);
}

std::string entryText(uint32_t score, std::string_view playerName) {
    return formatScore(score) + " -->" + std::string(playerName);
}

std::string playerNameFromInput(std::string_view input) {
    const std::string_view name = input.substr(0, maxPlayerNameLength);
    return name.empty() ? std::string("NONAME") : std::string(name);
}

}  // namespace tarblaze
