// Links and pipes in the data folder, made on the Unix side as a user's shell would
// (Wine shows Unix symbolic links and named pipes to the game). The game never deletes,
// writes or follows anything outside its data folder, never waits on a pipe, and plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "app/file_system.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

// Runs the Unix command and waits until the entry it makes shows in its folder.
bool makeOnUnixSide(const std::string& command, const std::string& folder,
                    const std::string& entry) {
    return runUnixCommand(command) &&
           waitUntil(
               [&] {
                   const std::vector<std::string> names = folderEntries(folder);
                   return std::find(names.begin(), names.end(), entry) != names.end();
               },
               milliseconds(5000));
}

bool linkOnUnixSide(const std::string& target, const std::string& folder, const std::string& name) {
    return makeOnUnixSide(
        "/bin/ln -s \"" + unixPathOf(target) + "\" \"" + unixPathOf(folder) + "/" + name + "\"",
        folder, name);
}

// Every file of the asset table in the folder, as embedded. Read through the game's
// own path, so a link still there would show what it points to instead.
void expectEveryDataFileWritten(const GameCopy& game) {
    for (const AssetRow& row : assetTable()) {
        EXPECT_TRUE(readWholeFile(game.dataFolder() + "\\" + row.name) ==
                    std::string(reinterpret_cast<const char*>(row.bytes), row.size))
            << row.name;
    }
}

// Starts the game, sees it come up and play, and closes it.
void playOnce(GameCopy& game) {
    ASSERT_TRUE(game.start());
    const HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr) << "no game window";
    ASSERT_NE(game.waitForInfoPanel(), nullptr);
    closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
}

class LinkedDataFolder : public ::testing::Test {
  protected:
    ScratchFolder root;
    GameCopy game{root / "game"};
};

// The link goes, never what it leads to, and the game writes a folder of its own.
TEST_F(LinkedDataFolder, AFolderLinkedInPlaceOfTheDataFolderIsReplacedAndNeverTouched) {
    const std::string elsewhere = root / "elsewhere";
    ASSERT_TRUE(makeFolders(elsewhere));
    ASSERT_TRUE(writeWholeFile(elsewhere + "\\" + assets::roadBmp, "the user's own"));
    ASSERT_TRUE(linkOnUnixSide(elsewhere, game.folder(), "dat"));
    playOnce(game);
    EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{assets::roadBmp});
    EXPECT_EQ(readWholeFile(elsewhere + "\\" + assets::roadBmp),
              std::optional<std::string>("the user's own"));
    expectEveryDataFileWritten(game);
}

TEST_F(LinkedDataFolder, AnEmptyFolderLinkedInPlaceOfTheDataFolderStaysEmpty) {
    const std::string elsewhere = root / "elsewhere";
    ASSERT_TRUE(makeFolders(elsewhere));
    ASSERT_TRUE(linkOnUnixSide(elsewhere, game.folder(), "dat"));
    playOnce(game);
    EXPECT_TRUE(folderExists(elsewhere));
    EXPECT_TRUE(folderEntries(elsewhere).empty());
    expectEveryDataFileWritten(game);
}

// A link that leads nowhere in place of the data folder: Wine shows nothing there, and
// no folder can be made while it stays. The link goes, and the game writes its folder.
TEST_F(LinkedDataFolder, ALinkToNothingInPlaceOfTheDataFolderIsReplaced) {
    // Wine lists no such link, so a file made beside it tells that it is there.
    ASSERT_TRUE(makeOnUnixSide("/bin/sh -c \"ln -s '" + unixPathOf(root.path()) + "/nowhere' '" +
                                   unixPathOf(game.folder()) + "/dat' && : > '" +
                                   unixPathOf(root.path()) + "/linked'\"",
                               root.path(), "linked"));
    playOnce(game);
    EXPECT_EQ(entryKind(game.dataFolder()), EntryKind::folder);
    EXPECT_FALSE(fileExists(root / "nowhere"));
    EXPECT_FALSE(folderExists(root / "nowhere"));
    expectEveryDataFileWritten(game);
}

// A link to the game's own folder in place of the data folder: the link goes, and the
// data files are written into a folder of their own, never beside the game.
TEST_F(LinkedDataFolder, ALinkToTheGamesOwnFolderInPlaceOfTheDataFolderIsReplaced) {
    ASSERT_TRUE(linkOnUnixSide(game.folder(), game.folder(), "dat"));
    const std::vector<std::string> gameFiles = folderEntries(game.folder());
    playOnce(game);
    EXPECT_EQ(entryKind(game.dataFolder()), EntryKind::folder);
    EXPECT_EQ(folderEntries(game.folder()), gameFiles);
    expectEveryDataFileWritten(game);
}

// A data file linked to a device or a pipe is a link like any other: it goes, and the
// file is written in its place; the device and the pipe stay as they are.
TEST_F(LinkedDataFolder, ADataFileLinkedToADeviceOrAPipeIsReplaced) {
    playOnce(game);
    const std::string pipe = root / "pipe";
    ASSERT_TRUE(
        makeOnUnixSide("/usr/bin/mkfifo \"" + unixPathOf(pipe) + "\"", root.path(), "pipe"));
    for (const char* name : {assets::musicWav, assets::plyBmp}) {
        ASSERT_TRUE(DeleteFileA((game.dataFolder() + "\\" + name).c_str()));
    }
    ASSERT_TRUE(makeOnUnixSide(
        "/bin/ln -s /dev/zero \"" + unixPathOf(game.dataFolder()) + "/" + assets::musicWav + "\"",
        game.dataFolder(), assets::musicWav));
    ASSERT_TRUE(linkOnUnixSide(pipe, game.dataFolder(), assets::plyBmp));
    playOnce(game);
    // Read only once they are files: through the links the reading would never end.
    for (const char* name : {assets::musicWav, assets::plyBmp}) {
        ASSERT_EQ(entryKind(game.dataFolder() + "\\" + name), EntryKind::file) << name;
    }
    expectEveryDataFileWritten(game);
    EXPECT_TRUE(makeOnUnixSide("/bin/sh -c \"test -c /dev/zero && test -p '" + unixPathOf(pipe) +
                                   "' && : > '" + unixPathOf(root.path()) + "/stayed'\"",
                               root.path(), "stayed"));
}

TEST_F(LinkedDataFolder, AFileLinkedInPlaceOfADataFileIsReplacedAndNeverTouched) {
    playOnce(game);  // writes the data folder
    const std::string outside = root / "precious.bmp";
    ASSERT_TRUE(writeWholeFile(outside, "the user's own"));
    ASSERT_TRUE(DeleteFileA((game.dataFolder() + "\\" + assets::roadBmp).c_str()));
    ASSERT_TRUE(linkOnUnixSide(outside, game.dataFolder(), assets::roadBmp));
    playOnce(game);
    EXPECT_EQ(readWholeFile(outside), std::optional<std::string>("the user's own"));
    expectEveryDataFileWritten(game);
}

// A link that leads nowhere: writing the data file through it would make a file where
// it points, outside the folder. The link goes, and the file is written in its place.
TEST_F(LinkedDataFolder, ALinkToNothingInPlaceOfADataFileIsReplacedAndNothingIsMadeOutside) {
    playOnce(game);
    const std::string outside = root / "made-outside.bmp";
    ASSERT_TRUE(DeleteFileA((game.dataFolder() + "\\" + assets::roadBmp).c_str()));
    // Wine lists no such link, so a file made beside it tells that it is there.
    ASSERT_TRUE(makeOnUnixSide("/bin/sh -c \"ln -s '" + unixPathOf(root.path()) +
                                   "/made-outside.bmp' '" + unixPathOf(game.dataFolder()) + "/" +
                                   assets::roadBmp + "' && : > '" + unixPathOf(root.path()) +
                                   "/linked'\"",
                               root.path(), "linked"));
    playOnce(game);
    EXPECT_FALSE(fileExists(outside));
    expectEveryDataFileWritten(game);
}

// What the game reads are its data files only: a link to another picture, or a folder
// linked in above one, is never opened for reading, though what it leads to would be.
TEST_F(LinkedDataFolder, NothingIsReadThroughALink) {
    const std::string pictures = root / "pictures";
    ASSERT_TRUE(makeFolders(pictures));
    const std::string own = pictures + "\\" + assets::roadBmp;
    ASSERT_TRUE(writeWholeFile(own, "a picture of the user's"));
    ASSERT_TRUE(linkOnUnixSide(own, pictures, assets::plyBmp));
    ASSERT_TRUE(linkOnUnixSide(pictures, root.path(), "linked"));

    std::FILE* file = openFileForReading(own.c_str());
    ASSERT_NE(file, nullptr) << "the file itself opens";
    std::fclose(file);
    for (const std::string& throughLink :
         {pictures + "\\" + assets::plyBmp, root / "linked" + "\\" + assets::roadBmp}) {
        file = openFileForReading(throughLink.c_str());
        EXPECT_EQ(file, nullptr) << throughLink;
        if (file != nullptr) {
            std::fclose(file);
        }
    }
}

// A pipe opened for writing waits for a reader that never comes; the game must not
// open it so, and must not hold its single-instance guard over a start that hangs.
TEST_F(LinkedDataFolder, APipeInPlaceOfADataFileHoldsNothingBack) {
    playOnce(game);
    ASSERT_TRUE(DeleteFileA((game.dataFolder() + "\\" + assets::plyBmp).c_str()));
    ASSERT_TRUE(makeOnUnixSide(
        "/usr/bin/mkfifo \"" + unixPathOf(game.dataFolder()) + "/" + assets::plyBmp + "\"",
        game.dataFolder(), assets::plyBmp));
    // Wine can delete no pipe, so it stays, never opened, and its picture is missing.
    playOnce(game);
    playOnce(game);
}

}  // namespace
}  // namespace tarblaze::test
