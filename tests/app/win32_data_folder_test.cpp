// The data folder lies beside the executable, wherever that is.

#include <gtest/gtest.h>

#include "app/asset_list.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

TEST(DataFolder, IsWrittenBesideTheExecutable) {
    GameCopy game;
    ASSERT_TRUE(game.start());
    ASSERT_NE(game.waitForGameWindow(), nullptr);
    EXPECT_TRUE(fileExists(game.dataFolder() + "\\" + assets::roadBmp));
}

TEST(DataFolder, OfAnExecutableInADriveRootIsInThatRoot) {
    ASSERT_FALSE(fileExists("C:\\tarblaze.exe"));
    ASSERT_FALSE(folderExists("C:\\dat"));
    {
        GameCopy game("C:");
        ASSERT_TRUE(game.start());
        ASSERT_NE(game.waitForGameWindow(), nullptr);
        EXPECT_TRUE(fileExists(std::string("C:\\dat\\") + assets::roadBmp));
    }
    EXPECT_TRUE(removeFolderTree("C:\\dat"));
    EXPECT_TRUE(DeleteFileA("C:\\tarblaze.exe"));
}

// A module name longer than GetModuleFileNameA's first buffer must not be cut to
// one of the executable's parent folders.
TEST(DataFolder, OfAnExecutableBehindALongPathIsNeverAParentFolder) {
    ScratchFolder root;
    std::vector<std::string> folders{root.path()};
    while (folders.back().size() < 300) {
        folders.push_back(folders.back() + "\\long-folder-name-" + std::to_string(folders.size()));
    }
    GameCopy game(folders.back());
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.startThroughWineLoader());
    HWND window = game.waitForGameWindow(milliseconds(15000));
    ASSERT_NE(window, nullptr);

    for (size_t i = 0; i + 1 < folders.size(); ++i) {
        EXPECT_FALSE(folderExists(folders[i] + "\\dat")) << folders[i];
    }
    closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace tarblaze::test
