/*
 * Pins down the rules that turn a score into a stored high-score entry. formatScore and entryText
 * build the text, readNumber gets the score back from it, qualifiesForHighScores compares a new
 * score with the entries, and recordEntryNumber says under which number a record goes, if any. The
 * tests work on values in memory, mostly as tables of cases. maxEntriesRead bounds both how many
 * entries are read and how high a new number may go.
 */
#include "ui/high_scores.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarblaze {
namespace {

// Four digits is a minimum width, not a limit: 7 becomes 0007, while 4294967295, the largest
// uint32_t, keeps its ten digits.
TEST(FormatScore, PadsToFourDigitsAndKeepsLongerNumbersWhole) {
    const struct {
        uint32_t score;
        const char* text;
    } cases[] = {
        {0, "0000"},
        {7, "0007"},
        {100, "0100"},
        {999, "0999"},
        {2500, "2500"},
        {12300, "12300"},
        {4294967295u, "4294967295"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatScore(c.score), c.text) << c.score;
    }
}

// Reading stops at the first character after the number that is no digit, so "0300 -->ANN" gives
// 300. Text without a leading number gives 0, and a number outside int32_t is held at the nearest
// limit instead of wrapping.
TEST(ReadNumber, ReadsTheLeadingDecimalNumber) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0300 -->ANN", 300},
        {"2500 -->BOB", 2500},
        {"  -5", -5},
        {"+7", 7},
        {"0010", 10},  // leading zeros are not octal
        {"42abc", 42},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+ 5", 0},
        {"\t5", 0},  // only spaces are skipped
        {"REG_KEY_INVALID", 0},
        {"REG_KEY_NOT_EXIST", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-99999999999999999999999999", -2147483647 - 1},
        {"00000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(EntriesToRead, NoneForEmptyCountsAndAtMostTheCap) {
    EXPECT_EQ(entriesToRead(-3), 0);
    EXPECT_EQ(entriesToRead(0), 0);
    EXPECT_EQ(entriesToRead(3), 3);
    EXPECT_EQ(entriesToRead(maxEntriesRead), maxEntriesRead);
    EXPECT_EQ(entriesToRead(2147483647), maxEntriesRead);
}

TEST(NextEntryNumber, CountsUpToTheCapAndNeverPastIt) {
    const struct {
        int32_t count;
        std::optional<int32_t> next;
    } cases[] = {
        {0, 1},
        {2, 3},
        {-5, 1},  // damaged, like a count that is no number
        {maxEntriesRead - 1, maxEntriesRead},
        {maxEntriesRead, std::nullopt},  // every entry the list shows is taken
        {20000, std::nullopt},
        {2147483647, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextEntryNumber(c.count), c.next) << c.count;
    }
}

// A record is stored where the list shows it, never over a stored entry, and never
// while an entry the game reads beats it.
TEST(RecordEntryNumber, FollowsTheEntriesReadOrIsNone) {
    const HighScoreTable twoEntries{2, {"0300 -->ANN", "0500 -->BOB"}};
    // Every entry here is 100, so 2500 beats them all and only the lack of a free number can
    // refuse it.
    HighScoreTable fullTable{maxEntriesRead, std::vector<std::string>(maxEntriesRead, "0100 -->A")};
    HighScoreTable beyondTheCap = fullTable;
    // The count now claims more entries than the table holds.
    beyondTheCap.count = 20000;
    const struct {
        const char* what;
        const HighScoreTable* table;
        uint32_t score;
        std::optional<int32_t> number;
    } cases[] = {
        {"a record", &twoEntries, 600, 3},
        {"beaten", &twoEntries, 400, std::nullopt},
        {"equal", &twoEntries, 500, std::nullopt},
        {"full", &fullTable, 2500, std::nullopt},
        {"count beyond the entries read", &beyondTheCap, 2500, std::nullopt},
    };
    // With two entries, 600 beats both and gets number 2 + 1 = 3; 400 beats only the first and is
    // refused.
    for (const auto& c : cases) {
        EXPECT_EQ(recordEntryNumber(c.score, *c.table), c.number) << c.what;
    }
}

// Beating some entries is not enough: 400 is above 300 but below 500. An empty table has nothing
// to beat, so even 1 qualifies.
TEST(QualifiesForHighScores, OnlyAScoreAboveEveryEntryQualifies) {
    const std::vector<std::string> table = {"0300 -->ANN", "0500 -->BOB"};
    const std::vector<std::string> damaged = {"REG_KEY_INVALID", "0200 -->ANN"};
    const std::vector<std::string> empty;
    const struct {
        const std::vector<std::string>* entries;
        uint32_t score;
        bool qualifies;
    } cases[] = {
        {&table, 400, false},   {&table, 500, false},  // equal does not qualify
        {&table, 501, true},    {&table, 600, true},   {&empty, 1, true},
        {&damaged, 100, false}, {&damaged, 201, true},  // the error text counts as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qualifiesForHighScores(c.score, *c.entries), c.qualifies) << c.score;
    }
}

TEST(QualifiesForHighScores, ComparesAsUnsignedNumbers) {
    // A hand-edited negative entry reads as a huge unsigned number and blocks every score.
    const std::vector<std::string> negative = {"-5 -->ANN"};
    // As a uint32_t, -5 is 4294967291: the first score is one below it, the second one above.
    EXPECT_FALSE(qualifiesForHighScores(4294967290u, negative));
    EXPECT_TRUE(qualifiesForHighScores(4294967292u, negative));
}

TEST(EntryText, JoinsThePaddedScoreAndTheName) {
    EXPECT_EQ(entryText(300, "ANN"), "0300 -->ANN");
    EXPECT_EQ(entryText(12300, "Long Name"), "12300 -->Long Name");
    EXPECT_EQ(entryText(600, "NONAME"), "0600 -->NONAME");
}

// Only a truly empty input gets NONAME, so three spaces stay as typed; 300 letters are cut to 189.
TEST(PlayerNameFromInput, EmptyBecomesNonameAndLongNamesAreCut) {
    EXPECT_EQ(playerNameFromInput(""), "NONAME");
    EXPECT_EQ(playerNameFromInput("   "), "   ");
    EXPECT_EQ(playerNameFromInput("ANN"), "ANN");
    EXPECT_EQ(playerNameFromInput(std::string(300, 'z')), std::string(189, 'z'));
}

}  // namespace
}  // namespace tarblaze
