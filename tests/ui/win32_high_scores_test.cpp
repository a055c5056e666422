// The high-score table against the real registry, with its dialogs driven as a player
// would: typing a name and pressing the button, reading the list.

#include "ui/win32_high_scores.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/win32_table_registry.h"
#include "tests/ui/win32_dialog_driver.h"
#include "ui/resource.h"
#include "ui/win32_registry_key.h"

namespace tarblaze {

HINSTANCE instanceHandle = GetModuleHandleA(nullptr);

namespace {

using test::DialogDriver;
using test::storedValue;
using test::storeText;

// Types the name into each name entry and presses the button; remembers what the
// name box showed when the dialog opened.
class NameEntry {
  public:
    explicit NameEntry(std::string name)
        : name_(std::move(name)), driver_("Tarblaze", [this](HWND dialog) {
              shownNames_.push_back(test::controlText(dialog, IDC_NAME));
              SetDlgItemTextA(dialog, IDC_NAME, name_.c_str());
              test::clickButton(dialog, IDC_NAME_OK);
          }) {}

    int dialogsSeen() const { return driver_.dialogsSeen(); }
    const std::vector<std::string>& shownNames() const { return shownNames_; }

  private:
    std::string name_;
    std::vector<std::string> shownNames_;
    DialogDriver driver_;  // last: it stops before the members it uses go
};

std::string storedText(const char* name) {
    const auto value = storedValue(name);
    return value ? value->bytes : "<missing>";
}

class HighScoreTableTest : public ::testing::Test {
  protected:
    void SetUp() override { test::deleteTableKey(); }
    void TearDown() override { test::deleteTableKey(); }
};

TEST_F(HighScoreTableTest, FirstLoadCreatesTheKeyWithoutValues) {
    ASSERT_FALSE(test::tableKeyExists());
    const HighScoreTable table = loadHighScores();
    EXPECT_TRUE(test::tableKeyExists());
    EXPECT_EQ(test::tableValueCount(), 0u);
    EXPECT_EQ(table.count, 0);
    EXPECT_TRUE(table.entries.empty());
}

TEST_F(HighScoreTableTest, FirstRecordStoresCountAndEntryWithTheirNul) {
    NameEntry entry("ANN");
    recordHighScore(300, nullptr);
    EXPECT_EQ(entry.dialogsSeen(), 1);
    EXPECT_EQ(storedText(""), std::string("1\0", 2));
    EXPECT_EQ(storedText("V1"), std::string("0300 -->ANN\0", 12));
    EXPECT_EQ(storedValue("V1")->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(test::tableValueCount(), 2u);
}

TEST_F(HighScoreTableTest, OnlyAScoreAboveEveryEntryIsRecorded) {
    const struct {
        uint32_t score;
        bool recorded;
    } cases[] = {{400, false}, {500, false}, {600, true}};
    for (const auto& c : cases) {
        test::deleteTableKey();
        storeText("", "2");
        storeText("V1", "0300 -->ANN");
        storeText("V2", "0500 -->BOB");
        NameEntry entry("CID");
        recordHighScore(c.score, nullptr);
        EXPECT_EQ(entry.dialogsSeen(), c.recorded ? 1 : 0) << c.score;
        EXPECT_EQ(storedText(""), c.recorded ? std::string("3\0", 2) : std::string("2\0", 2));
        EXPECT_EQ(storedText("V3"),
                  c.recorded ? std::string("0600 -->CID\0", 12) : std::string("<missing>"));
    }
}

TEST_F(HighScoreTableTest, EmptyNameIsStoredAsNoname) {
    NameEntry entry("");
    recordHighScore(600, nullptr);
    EXPECT_EQ(storedText("V1"), std::string("0600 -->NONAME\0", 15));
}

TEST_F(HighScoreTableTest, NameBoxOffersTheNameEnteredLast) {
    NameEntry entry("Zed");
    recordHighScore(100, nullptr);
    recordHighScore(2500, nullptr);
    ASSERT_EQ(entry.shownNames().size(), 2u);
    EXPECT_EQ(entry.shownNames()[1], "Zed");
    EXPECT_EQ(storedText("V2"), std::string("2500 -->Zed\0", 12));
}

// The close box, Alt+F4, Esc and Enter leave the name entry open: only its button ends
// it, with the name typed.
TEST_F(HighScoreTableTest, OnlyTheButtonEndsTheNameEntry) {
    struct Attempt {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    const Attempt attempts[] = {{"close box or Alt+F4", WM_SYSCOMMAND, SC_CLOSE},
                                {"close", WM_CLOSE, 0},
                                {"Esc", WM_COMMAND, IDCANCEL},
                                {"Enter", WM_COMMAND, IDOK}};
    std::vector<std::string> closedBy;
    int dialogsSeen = 0;
    {
        DialogDriver driver("Tarblaze", [&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_NAME, "ANN");
            for (const Attempt& attempt : attempts) {
                PostMessageA(dialog, attempt.message, attempt.wParam, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (!IsWindow(dialog)) {
                    closedBy.push_back(attempt.what);
                    return;
                }
            }
            test::clickButton(dialog, IDC_NAME_OK);
        });
        recordHighScore(300, nullptr);
        dialogsSeen = driver.dialogsSeen();
    }  // the driver has stopped acting
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(closedBy.empty()) << "closed by " << closedBy.front();
    EXPECT_EQ(storedText("V1"), std::string("0300 -->ANN\0", 12));
}

TEST_F(HighScoreTableTest, ScoreZeroOpensNothingAndTouchesNothing) {
    NameEntry entry("ANN");
    recordHighScore(0, nullptr);
    EXPECT_EQ(entry.dialogsSeen(), 0);
    EXPECT_FALSE(test::tableKeyExists());
}

TEST_F(HighScoreTableTest, DamagedEntriesCountAsZero) {
    storeText("", "3");
    storeText("V1", "0100 -->ANN");
    storeText("V3", "0200 -->BOB");
    NameEntry entry("CID");
    recordHighScore(300, nullptr);
    EXPECT_EQ(entry.dialogsSeen(), 1);
    EXPECT_EQ(storedText("V4"), std::string("0300 -->CID\0", 12));
}

// Hand-edited counts beyond the entries the game reads: the table has no room left, so
// no score is taken as a record, neither one that a stored entry out of the list's
// reach beats nor one that would overwrite the entry at the count.
TEST_F(HighScoreTableTest, ACountBeyondTheEntriesReadTakesNoRecord) {
    const struct {
        const char* count;
        const char* lastName;
        const char* lastEntry;
        uint32_t score;
    } cases[] = {
        {"20000", "V15000", "9000 -->OLD", 400},
        {"2147483647", "V2147483647", "2500 -->OLD", 600},
    };
    for (const auto& c : cases) {
        test::deleteTableKey();
        storeText("", c.count);
        storeText("V1", "0100 -->ANN");
        storeText(c.lastName, c.lastEntry);
        const HighScoreTable table = loadHighScores();
        ASSERT_EQ(table.entries.size(), static_cast<size_t>(maxEntriesRead));
        EXPECT_EQ(table.entries.front(), "0100 -->ANN");

        NameEntry entry("BOB");
        recordHighScore(c.score, nullptr);
        EXPECT_EQ(entry.dialogsSeen(), 0) << c.count;
        EXPECT_EQ(storedText(""), std::string(c.count) + '\0');
        EXPECT_EQ(storedText(c.lastName), std::string(c.lastEntry) + '\0');
        EXPECT_EQ(test::tableValueCount(), 3u) << c.count;
    }
}

TEST_F(HighScoreTableTest, TheLastFreeEntryTakesARecordAndThenTheTableIsFull) {
    const std::string lastFree = std::to_string(maxEntriesRead);
    storeText("", std::to_string(maxEntriesRead - 1));
    storeText("V1", "0100 -->ANN");
    NameEntry entry("BOB");
    recordHighScore(200, nullptr);
    EXPECT_EQ(storedText(""), lastFree + '\0');
    EXPECT_EQ(storedText(("V" + lastFree).c_str()), std::string("0200 -->BOB\0", 12));
    recordHighScore(300, nullptr);
    EXPECT_EQ(entry.dialogsSeen(), 1);
    EXPECT_EQ(storedText(""), lastFree + '\0');
    EXPECT_EQ(test::tableValueCount(), 3u);
}

// Another entry stored while the name is typed (a second end of game, or a registry
// editor) is never overwritten, and a record it beats is not stored.
TEST_F(HighScoreTableTest, AnEntryStoredDuringTheNameEntryIsKept) {
    const struct {
        const char* storedMeanwhile;
        const char* count;
        std::string v3;  // as stored
    } cases[] = {
        {"0900 -->EVE", "2", "<missing>"},
        {"0200 -->EVE", "3", std::string("0600 -->CID\0", 12)},
    };
    for (const auto& c : cases) {
        test::deleteTableKey();
        storeText("", "1");
        storeText("V1", "0100 -->ANN");
        DialogDriver driver("Tarblaze", [&](HWND dialog) {
            storeText("", "2");
            storeText("V2", c.storedMeanwhile);
            SetDlgItemTextA(dialog, IDC_NAME, "CID");
            test::clickButton(dialog, IDC_NAME_OK);
        });
        recordHighScore(600, nullptr);
        EXPECT_EQ(driver.dialogsSeen(), 1);
        EXPECT_EQ(storedText(""), std::string(c.count) + '\0') << c.storedMeanwhile;
        EXPECT_EQ(storedText("V2"), std::string(c.storedMeanwhile) + '\0');
        EXPECT_EQ(storedText("V3"), c.v3);
    }
}

size_t committedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? counters.PagefileUsage
               : 0;
}

// The name entry shows a 265 by 120 picture, about 125 KB in memory; a dialog that kept
// it after closing would grow by some 12 MB over 100 records.
TEST_F(HighScoreTableTest, AHundredNameEntriesKeepNoMemory) {
    NameEntry entry("ANN");
    recordHighScore(100, nullptr);
    const size_t before = committedBytes();
    ASSERT_GT(before, 0u);
    for (uint32_t score = 200; score <= 10100; score += 100) {
        recordHighScore(score, nullptr);
    }
    EXPECT_EQ(entry.dialogsSeen(), 101);
    const size_t after = committedBytes();
    EXPECT_LT(after, before + (size_t{2} << 20))
        << before << " bytes before, " << after << " after";
}

TEST_F(HighScoreTableTest, LongEntriesAreCutToTheirField) {
    storeText("", "1");
    storeText("V1", "0100 -->" + std::string(300, 'n'));
    EXPECT_EQ(loadHighScores().entries.at(0), "0100 -->" + std::string(191, 'n'));
}

// The list dialog as the info panel opens it, read while it is open.
std::vector<std::string> listedLines() {
    std::vector<std::string> lines;
    DialogDriver driver("Tarblaze : High Scores", [&lines](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_HIGH_SCORE_LIST);
        const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::string line(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            lines.push_back(line);
        }
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_HIGH_SCORES), nullptr,
                    highScoresDialogProc, 0);
    return lines;
}

TEST_F(HighScoreTableTest, ListShowsEntriesInStoredOrder) {
    storeText("", "4");
    storeText("V1", "0100 -->ANN");
    storeText("V3", "0300 -->CID");  // V2 deleted by hand
    storeText("V4", "");             // an empty entry shows no line
    const std::vector<std::string> expected = {"0100 -->ANN", "REG_KEY_INVALID", "0300 -->CID"};
    EXPECT_EQ(listedLines(), expected);
}

TEST_F(HighScoreTableTest, ListIsEmptyWithoutAPositiveCount) {
    for (const char* count : {"", "0", "-4", "abc"}) {
        test::deleteTableKey();
        if (*count != '\0') {
            storeText("", count);
        }
        storeText("V1", "0100 -->ANN");
        EXPECT_TRUE(listedLines().empty()) << '"' << count << '"';
    }
}

}  // namespace
}  // namespace tarblaze
