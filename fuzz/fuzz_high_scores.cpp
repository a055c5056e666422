// The texts of the high-score table as a user's registry editor can leave them. Input:
// a score (4 bytes, little-endian), then the entry texts, one per line; the last line
// also serves as the name typed into the name box. Each line is read as a number and
// as a count, the table is tested with the score, and the record the score would make
// is built and tested again.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "tests/support/text_pieces.h"
#include "ui/high_scores.h"

namespace tarblaze {
namespace {

// What reading a number gives for a score: scores beyond the signed range saturate.
int32_t readBack(uint32_t score) {
    return static_cast<int32_t>(std::min<uint32_t>(score, std::numeric_limits<int32_t>::max()));
}

}  // namespace
}  // namespace tarblaze

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarblaze;
    if (size < 4) {
        return 0;
    }
    const uint32_t score = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
    std::vector<std::string> entries =
        test::piecesOf({reinterpret_cast<const char*>(data) + 4, size - 4}, "\n");

    for (const std::string& entry : entries) {
        const int32_t count = readNumber(entry);
        const int32_t toRead = entriesToRead(count);
        require(toRead >= 0 && toRead <= maxEntriesRead && toRead <= std::max(count, 0),
                "entries to read out of range");
        const std::optional<int32_t> next = nextEntryNumber(count);
        require(
            next ? *next >= 1 && *next > count && *next <= maxEntriesRead : count >= maxEntriesRead,
            "the next entry number is not the first free one the list shows");
    }

    const std::string padded = formatScore(score);
    require(padded.size() >= 4 && padded.find_first_not_of("0123456789") == std::string::npos,
            "score text is not four or more digits");
    require(readNumber(padded) == readBack(score), "score text does not read back");

    const std::string name = playerNameFromInput(entries.back());
    require(!name.empty() && name.size() <= maxPlayerNameLength, "player name out of bounds");

    const bool qualifies = qualifiesForHighScores(score, entries);
    require(!qualifies || score > 0, "score 0 beat an entry");
    const std::string record = entryText(score, name);
    require(record == padded + " -->" + name, "entry text is not score, arrow and name");
    require(readNumber(record) == readBack(score), "entry text does not read back its score");
    if (qualifies && readBack(score) == static_cast<int32_t>(score)) {
        // The new record blocks its own score from then on.
        entries.push_back(record);
        require(!qualifiesForHighScores(score, entries), "a record does not block its own score");
    }
    return 0;
}
