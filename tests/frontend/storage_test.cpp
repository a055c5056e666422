// The player's texts through the host: a failed write said and tried again, the table
// merged with what another copy stored meanwhile, a damaged table kept before the new
// one, an unreadable text never written over.

#include "game/game_state.h"
#include "tests/frontend/scripted_host.h"
#include "ui/high_scores.h"

namespace tarblaze::test {
namespace {

using StorageTest = FrontEndTest;
using frontend::ReadText;
using frontend::StoredText;

// Another copy stored a record meanwhile: both are kept, and the lock was held.
TEST_F(StorageTest, ARecordStoredMeanwhileIsKept) {
    start();
    endTheGame(3);
    ticks(1);
    type("Ann");
    host.beforeRead = [&] {
        if (host.storageHeld) {
            storeTable({entryText(100, "Bo")});
            host.beforeRead = nullptr;
        }
    };
    tap("Return");
    EXPECT_EQ(storedEntries(),
              (std::vector<std::string>{entryText(100, "Bo"), entryText(300, "Ann")}));
    EXPECT_FALSE(host.storageHeld);
}

// A damaged table: its text is kept first, then the new table written; where it cannot
// be kept, nothing is written, the strip says so and the record stays for the session.
TEST_F(StorageTest, ADamagedTableIsKeptBeforeTheNewOne) {
    const std::string damaged = "tarblaze high scores 1\n0100 -->Bo\nnot an entry\n";
    host.stored[StoredText::highScores] = {ReadText::State::whole, damaged};
    host.refusesWrites[StoredText::damagedHighScores] = true;
    start();
    endTheGame(3);
    ticks(1);
    type("Ann");
    tap("Return");
    EXPECT_TRUE(host.writes.empty());
    EXPECT_EQ(host.stored[StoredText::highScores].text, damaged);
    EXPECT_NE(view().notice.find("record not saved"), std::string::npos);
    tap("H");
    EXPECT_TRUE(shows(entryText(300, "Ann")));  // kept for the session
    tap("H");
    // The next record writes both, the damaged text first.
    host.refusesWrites[StoredText::damagedHighScores] = false;
    tap("F2");
    ticks(1);
    endTheGame(5);
    ticks(1);
    for (int i = 0; i < 3; ++i) {  // the last name, offered again
        tap("Backspace");
    }
    type("Cy");
    tap("Return");
    EXPECT_EQ(host.writes,
              (std::vector<StoredText>{StoredText::damagedHighScores, StoredText::highScores}));
    EXPECT_EQ(host.stored[StoredText::damagedHighScores].text, damaged);
    EXPECT_EQ(storedEntries(),
              (std::vector<std::string>{entryText(100, "Bo"), entryText(300, "Ann"),
                                        entryText(500, "Cy")}));
}

// A table larger than the game reads (cut) counts as damaged: kept before it is replaced.
TEST_F(StorageTest, ACutTableIsKeptBeforeTheNewOne) {
    host.stored[StoredText::highScores] = {ReadText::State::cut,
                                           "tarblaze high scores 1\n0100 -->Bo\n0200 -->C"};
    start();
    endTheGame(3);
    ticks(1);
    tap("Return");
    EXPECT_EQ(host.writes,
              (std::vector<StoredText>{StoredText::damagedHighScores, StoredText::highScores}));
    EXPECT_EQ(storedEntries(),
              (std::vector<std::string>{entryText(100, "Bo"), entryText(300, "NONAME")}));
}

// Texts that are there but cannot be read are never written over.
TEST_F(StorageTest, AnUnreadableTextIsLeftAsItIs) {
    host.stored[StoredText::highScores] = {ReadText::State::unreadable, ""};
    host.stored[StoredText::settings] = {ReadText::State::unreadable, ""};
    start();
    tap("M");
    endTheGame(3);
    ticks(1);
    tap("Return");
    EXPECT_TRUE(host.writes.empty());
    EXPECT_NE(view().notice.find("cannot be read"), std::string::npos);
}

// A settings write that fails is said in the strip and tried again at the next change.
TEST_F(StorageTest, AFailedSettingsWriteIsSaidAndTriedAgain) {
    host.refusesWrites[StoredText::settings] = true;
    start();
    tap("M");
    EXPECT_EQ(view().notice, "settings not saved: the storage is full; they hold for this session");
    EXPECT_TRUE(settings().mute);
    host.refusesWrites[StoredText::settings] = false;
    tap("-");
    ASSERT_EQ(host.writes, std::vector<StoredText>{StoredText::settings});
    EXPECT_NE(host.stored[StoredText::settings].text.find("mute = true"), std::string::npos);
}

// Another copy's settings and table are followed.
TEST_F(StorageTest, AnotherCopysChangesAreFollowed) {
    start();
    tap("H");
    storeTable({entryText(700, "Di")});
    frontend::highScoresStoredElsewhere(nowNs);
    EXPECT_TRUE(shows(entryText(700, "Di")));
    Settings muted = settings();
    muted.mute = true;
    frontend::settingsStoredElsewhere(muted, nowNs);
    EXPECT_TRUE(notedSound().muted);
    EXPECT_TRUE(host.writes.empty());
}

}  // namespace
}  // namespace tarblaze::test
