#include "native/high_score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scoped_variable.h"
#include "tests/support/scratch_device.h"
#include "tests/support/stopped_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "tests/support/without_superuser.h"
#include "tests/support/xdg_cases.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;
using test::TempFolder;

const std::string header = "tarblaze high scores 1\n";

void writeText(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(test::writeWholeFile(path, text)) << path;
}

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::readWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

class HighScoreFileTest : public testing::Test {
  protected:
    HighScoreFile load() { return loadHighScoreFile(path.string()); }
    SaveResult save(uint32_t score, std::string_view name) {
        return saveHighScore(path.string(), score, name);
    }
    Entries entries() { return load().table.entries; }

    TempFolder folder;
    fs::path path = folder.path() / "tarblaze" / "high-scores.txt";
};

TEST_F(HighScoreFileTest, TheFirstRecordMakesTheFolderAndTheFile) {
    const HighScoreFile none = load();
    EXPECT_TRUE(none.table.entries.empty());
    EXPECT_EQ(none.table.count, 0);
    EXPECT_FALSE(none.damaged);

    EXPECT_EQ(save(300, "ANN"), SaveResult::saved);
    EXPECT_EQ(readText(path), header + "0300 -->ANN\n");
    const HighScoreFile one = load();
    EXPECT_EQ(one.table.entries, Entries{"0300 -->ANN"});
    EXPECT_EQ(one.table.count, 1);
    EXPECT_FALSE(one.damaged);
}

// The registry table's rules: only a score above every entry is a record, and records
// are added in order, oldest first.
TEST_F(HighScoreFileTest, OnlyARecordIsAddedAndTheHistoryStaysInOrder) {
    ASSERT_EQ(save(300, "ANN"), SaveResult::saved);
    ASSERT_EQ(save(500, "BOB"), SaveResult::saved);
    EXPECT_EQ(save(400, "CY"), SaveResult::notARecord);
    EXPECT_EQ(save(500, "DEE"), SaveResult::notARecord);
    EXPECT_EQ(save(0, "EVE"), SaveResult::notARecord);
    EXPECT_EQ(save(600, "FAY"), SaveResult::saved);
    EXPECT_EQ(save(2500, "GUS"), SaveResult::saved);
    EXPECT_EQ(save(12300, "HAL"), SaveResult::saved);
    EXPECT_EQ(entries(), (Entries{"0300 -->ANN", "0500 -->BOB", "0600 -->FAY", "2500 -->GUS",
                                  "12300 -->HAL"}));
}

TEST_F(HighScoreFileTest, AScoreOfZeroTouchesNothing) {
    EXPECT_EQ(save(0, "ANN"), SaveResult::notARecord);
    EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST_F(HighScoreFileTest, TheNameIsStoredAsTheNameBoxGivesIt) {
    const std::string longName(300, 'N');
    ASSERT_EQ(save(100, ""), SaveResult::saved);
    ASSERT_EQ(save(200, "   "), SaveResult::saved);
    ASSERT_EQ(save(300, longName), SaveResult::saved);
    ASSERT_EQ(save(400, "two\nlines\r\tand\x7f"), SaveResult::saved);
    ASSERT_EQ(save(500, "Zo\xc3\xab"), SaveResult::saved);  // UTF-8 stays as typed
    const HighScoreFile file = load();
    EXPECT_FALSE(file.damaged);
    EXPECT_EQ(file.table.entries,
              (Entries{"0100 -->NONAME", "0200 -->   ", "0300 -->" + std::string(189, 'N'),
                       "0400 -->two lines  and ", "0500 -->Zo\xc3\xab"}));
}

// A damaged file still shows what it holds of the table, and the next record keeps the
// whole damaged file beside the new table.
TEST_F(HighScoreFileTest, ADamagedFileKeepsItsEntriesAndIsKeptBesideTheNewTable) {
    fs::create_directories(path.parent_path());
    const std::string damaged = header +
                                "0300 -->ANN\n"
                                "300 -->SHORT\n"    // not as the game pads it
                                "00300 -->LONG\n"   // nor this
                                "0400-->NOSPACE\n"  //
                                "0450 -->\n"        // no name
                                "99999999999 -->BIG\n"
                                "\x01\x02\xff\xfe\n"
                                "0500 -->BOB\r\n"  // a Windows line end is fine
                                "\n"               // and so is a blank line
                                "0550 -->CUT";     // as is a missing last line end
    writeText(path, damaged);
    const HighScoreFile file = load();
    EXPECT_TRUE(file.damaged);
    EXPECT_EQ(file.table.entries, (Entries{"0300 -->ANN", "0500 -->BOB", "0550 -->CUT"}));
    EXPECT_EQ(file.table.count, 3);
    EXPECT_EQ(save(500, "LOW"), SaveResult::notARecord);
    EXPECT_EQ(readText(path), damaged) << "no record, no write";

    ASSERT_EQ(save(600, "NEW"), SaveResult::saved);
    EXPECT_EQ(readText(path.string() + ".damaged"), damaged);
    EXPECT_EQ(load().table.entries,
              (Entries{"0300 -->ANN", "0500 -->BOB", "0550 -->CUT", "0600 -->NEW"}));
    EXPECT_FALSE(load().damaged);

    // Damaged again: the first copy stays, the second goes under the next name.
    writeText(path, readText(path) + "junk\n");
    const std::string second = readText(path);
    ASSERT_EQ(save(700, "AGAIN"), SaveResult::saved);
    EXPECT_EQ(readText(path.string() + ".damaged"), damaged);
    EXPECT_EQ(readText(path.string() + ".damaged-2"), second);
    EXPECT_EQ(entries().back(), "0700 -->AGAIN");
}

// A table kept elsewhere through a link: the link stays, and so does the damaged table.
TEST_F(HighScoreFileTest, ALinkedTableStaysLinkedAndItsDamageIsKept) {
    const test::ScopedVariable home("HOME", folder.path().c_str());
    fs::create_directories(path.parent_path());
    const fs::path elsewhere = folder.path() / "elsewhere.txt";
    const std::string damaged = header + "0300 -->ANN\njunk\n";
    writeText(elsewhere, damaged);
    fs::create_symlink(elsewhere, path);
    ASSERT_EQ(save(500, "BOB"), SaveResult::saved);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readText(elsewhere), header + "0300 -->ANN\n0500 -->BOB\n");
    EXPECT_EQ(readText(path.string() + ".damaged"), damaged);
}

TEST_F(HighScoreFileTest, EmptyForeignAndHeaderlessFiles) {
    fs::create_directories(path.parent_path());
    const struct {
        std::string text;
        Entries entries;
        bool damaged;
    } cases[] = {
        {"", {}, false},
        {header, {}, false},
        {"0300 -->ANN\n", {"0300 -->ANN"}, false},  // a table without its first line
        {"tarblaze high scores 2\n0300 -->ANN\n", {"0300 -->ANN"}, true},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", {}, true},
        {std::string(3000, '\0'), {}, true},
        {header + std::string(1 << 20, 'A') + "\n0300 -->ANN\n", {"0300 -->ANN"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        writeText(path, c.text);
        const HighScoreFile file = load();
        EXPECT_EQ(file.table.entries, c.entries);
        EXPECT_EQ(file.damaged, c.damaged);
    }
}

// However large the file, the table read is bounded; the excess is damage, kept aside.
TEST_F(HighScoreFileTest, AHugeFileIsReadOnlyAsFarAsAFullTable) {
    fs::create_directories(path.parent_path());
    std::string huge = header;
    for (int i = 1; i <= 30000; ++i) {
        huge += "0100 -->" + std::string(180, 'x') + "\n";
    }
    huge += "9999 -->LAST\n";
    writeText(path, huge);
    const HighScoreFile file = load();
    EXPECT_TRUE(file.damaged);
    EXPECT_EQ(file.table.entries.size(), static_cast<size_t>(maxEntriesRead));
    EXPECT_EQ(file.table.entries.back(), "0100 -->" + std::string(180, 'x'));
    // The table read has no room left, so no record can be shown: none is written.
    EXPECT_EQ(save(200, "ANN"), SaveResult::notARecord);
    EXPECT_EQ(fs::file_size(path), huge.size());

    // Junk takes most of what is read; the entries after it end where the reading stops,
    // and the one cut there is not taken for a shorter name.
    std::string junkFirst = header + std::string(1900000, 'J') + "\n";
    const std::string entry = "0300 -->" + std::string(40, 'n');
    for (int i = 0; i < 10000; ++i) {
        junkFirst += entry + "\n";
    }
    writeText(path, junkFirst);
    const HighScoreFile cut = load();
    EXPECT_TRUE(cut.damaged);
    EXPECT_GT(cut.table.entries.size(), 100u);
    EXPECT_LT(cut.table.entries.size(), 10000u);
    for (const std::string& kept : cut.table.entries) {
        ASSERT_EQ(kept, entry);
    }
}

TEST_F(HighScoreFileTest, ThingsThatAreNotFilesAreNeitherReadNorReplaced) {
    fs::create_directories(path.parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(load().table.entries.empty());
    EXPECT_TRUE(load().unreadable);
    EXPECT_EQ(save(100, "ANN"), SaveResult::notSaved);
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
    fs::remove(path);

    fs::create_symlink("/dev/zero", path);
    EXPECT_TRUE(load().table.entries.empty());
    EXPECT_TRUE(load().unreadable);
    fs::remove(path);

    if (const std::optional<fs::path> device =
            test::scratchCharacterDevice(folder.path() / "device")) {
        fs::create_symlink(*device, path);
        EXPECT_EQ(save(100, "ANN"), SaveResult::notSaved);
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(test::isCharacterDevice(*device));
        fs::remove(path);
    }

    fs::create_directory(path);
    writeText(path / "mine", "keep me");
    EXPECT_TRUE(load().unreadable);
    EXPECT_EQ(save(100, "ANN"), SaveResult::notSaved);
    EXPECT_EQ(readText(path / "mine"), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()),
              1)
        << "nothing is kept beside what is not a table";
}

// A table the player cannot read (mode 000) is no empty table: no score is a record over
// it, and it is neither replaced nor kept as damaged.
TEST_F(HighScoreFileTest, AnUnreadableTableIsLeftAsItIs) {
    fs::create_directories(path.parent_path());
    const std::string stored = header + "9000 -->ANN\n";
    writeText(path, stored);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Owned by the user the check runs as, in a folder that user may write, so that
    // nothing but the file's mode stands in the way.
    if (::geteuid() == 0 && (::chown(folder.path().c_str(), 65534, 65534) != 0 ||
                             ::chown(path.parent_path().c_str(), 65534, 65534) != 0 ||
                             ::chown(path.c_str(), 65534, 65534) != 0)) {
        GTEST_SKIP() << "could not hand the table to an ordinary user";
    }
    const std::optional<bool> leftAlone = test::runWithoutSuperuser([&] {
        const HighScoreFile file = load();
        bool refused = file.unreadable && !file.damaged && file.table.entries.empty();
        for (const uint32_t score : {100, 50, 70}) {
            refused = save(score, "BOB") == SaveResult::notSaved && refused;
        }
        return refused;
    });
    if (!leftAlone) {
        GTEST_SKIP() << "could not give up the superuser's rights";
    }
    EXPECT_TRUE(*leftAlone);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readText(path), stored);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()),
              1)
        << "a copy was kept as damaged";
}

// A writer killed anywhere in a save leaves a table that reads whole and undamaged: the
// old one, or the old one with the new record.
TEST_F(HighScoreFileTest, AWriterKilledAtAnyStepLeavesAReadableTable) {
    const Entries old = {"0100 -->" + std::string(189, 'a'), "0200 -->" + std::string(189, 'b'),
                         "0300 -->" + std::string(189, 'c')};
    const struct {
        ReplaceStep step;
        int nth;
        bool recordStored;
    } cases[] = {
        {ReplaceStep::temporaryCreated, 1, false},
        {ReplaceStep::partWritten, 1, false},
        {ReplaceStep::flushed, 1, false},
        {ReplaceStep::renamed, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step));
        fs::remove_all(path.parent_path());
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(save(100 * (i + 1), std::string(189, static_cast<char>('a' + i))),
                      SaveResult::saved);
        }
        ASSERT_EQ(entries(), old);
        ASSERT_TRUE(test::killWriterAt(c.step, c.nth, [&] { save(900, "KILLED"); }));
        const HighScoreFile file = load();
        EXPECT_FALSE(file.damaged);
        Entries expected = old;
        if (c.recordStored) {
            expected.push_back("0900 -->KILLED");
        }
        EXPECT_EQ(file.table.entries, expected);
        EXPECT_EQ(save(1000, "NEXT"), SaveResult::saved);
        EXPECT_EQ(entries().back(), "1000 -->NEXT");
    }
}

void stopBeforeTheRename(ReplaceStep step) {
    if (step == ReplaceStep::flushed) {
        std::raise(SIGSTOP);
    }
}

// Two copies of the game storing records at once: the second waits for the first's
// table and adds its record after it, so neither replaces the other's.
TEST_F(HighScoreFileTest, TwoCopiesSavingAtOnceKeepBothRecords) {
    ASSERT_EQ(save(300, "ANN"), SaveResult::saved);
    const auto saveInChild = [&](uint32_t score, const char* name, bool stop) {
        const pid_t child = fork();
        if (child == 0) {
            setReplaceStepHook(stop ? stopBeforeTheRename : nullptr);
            _exit(saveHighScore(path.string(), score, name) == SaveResult::saved ? 0 : 1);
        }
        return child;
    };
    // The first copy stops with its new table written but not yet in place.
    const pid_t first = saveInChild(500, "FIRST", true);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const pid_t second = saveInChild(600, "SECOND", false);
    // Time for the second copy to reach the table, where it must wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(first, SIGCONT);
    for (const pid_t child : {first, second}) {
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(entries(), (Entries{"0300 -->ANN", "0500 -->FIRST", "0600 -->SECOND"}));
}

TEST_F(HighScoreFileTest, AFolderThatCannotBeWrittenSaysSoAndKeepsTheTable) {
    ASSERT_EQ(save(300, "ANN"), SaveResult::saved);
    const std::string before = readText(path);
    // Readable by everyone, writable by nobody.
    fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    const std::optional<bool> saved = test::runWithoutSuperuser(
        [&] { return saveHighScore(path.string(), 500, "BOB") == SaveResult::notSaved; });
    if (!saved) {
        GTEST_SKIP() << "could not give up the superuser's rights";
    }
    EXPECT_TRUE(*saved) << "the save must report that the score was not saved";
    EXPECT_EQ(readText(path), before);

    // A data folder that can never be made.
    writeText(folder.path() / "blocked", "a file where a folder should be");
    EXPECT_EQ(saveHighScore((folder.path() / "blocked" / "tarblaze" / "high-scores.txt").string(),
                            500, "BOB"),
              SaveResult::notSaved);
    EXPECT_EQ(saveHighScore("", 500, "BOB"), SaveResult::notSaved);
}

// Through the real environment: where the table ends up for each XDG setting.
TEST(HighScoreFilePath, TheTableGoesWhereTheXdgRulesSay) {
    TempFolder folder;
    test::forEachXdgSetting(folder, "XDG_DATA_HOME", ".local/share", "tarblaze/high-scores.txt",
                            [](const fs::path& expected) {
                                ASSERT_EQ(saveHighScore(highScoreFilePath(), 300, "ANN"),
                                          SaveResult::saved);
                                EXPECT_EQ(readText(expected), header + "0300 -->ANN\n");
                            });
}

}  // namespace
}  // namespace tarblaze
