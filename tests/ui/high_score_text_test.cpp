/*
 * Checks that parseHighScoreText reads back what formatHighScoreText wrote, and that it keeps the
 * good lines of a text with bad ones.
 */
#include "ui/high_score_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarblaze {
namespace {

TEST(HighScoreText, AWrittenTableReadsBackWholeAndUndamaged) {
    HighScoreTable table;
    table.entries = {"0300 -->ANN", "1200 -->BO B", "4294967295 -->MAX"};
    table.count = 3;
    const HighScoreText read = parseHighScoreText(formatHighScoreText(table));
    EXPECT_EQ(read.table.entries, table.entries);
    EXPECT_EQ(read.table.count, 3);
    EXPECT_FALSE(read.damaged);
}

TEST(HighScoreText, ARecordsEntryStaysOneLineOfTheTable) {
    // The line break and the tab each become a space; a kept line break would split the entry in
    // two.
    const std::string entry = recordEntry(2500, "A\nB\tC");
    EXPECT_EQ(entry, "2500 -->A B C");
    HighScoreTable table;
    table.entries = {entry};
    table.count = 1;
    const HighScoreText read = parseHighScoreText(formatHighScoreText(table));
    EXPECT_EQ(read.table.entries, std::vector<std::string>{entry});
    EXPECT_FALSE(read.damaged);
}

TEST(HighScoreText, ForeignLinesAreDroppedAndMarkTheTableDamaged) {
    // The CRLF endings do no harm to ANN's line; 300 lacks the padding to four digits, so its line
    // goes, as does hello.
    const HighScoreText read =
        parseHighScoreText("tarblaze high scores 1\r\n0300 -->ANN\r\n300 -->SHORT\nhello\n");
    EXPECT_EQ(read.table.entries, std::vector<std::string>{"0300 -->ANN"});
    EXPECT_TRUE(read.damaged);
}

}  // namespace
}  // namespace tarblaze
