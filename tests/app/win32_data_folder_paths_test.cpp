// Folders whose names the ANSI calls cannot carry: outside the ANSI code page, or past
// the old limit of 260 characters. The game writes its data folder there, draws its
// pictures and plays its sound from it as anywhere else.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/asset_table.h"
#include "tests/audio/win32_capture.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

void expectEveryDataFileWritten(const GameCopy& game) {
    for (const AssetRow& row : assetTable()) {
        const std::optional<std::string> written =
            readWholeFile(game.dataFolder() + "\\" + row.name);
        EXPECT_TRUE(written == std::string(reinterpret_cast<const char*>(row.bytes), row.size))
            << row.name;
    }
}

// The road fills most of the window, playing or paused; a game without its pictures
// shows black.
bool showsTheRoad(HWND window) {
    const Picture picture = captureClient(window);
    const auto drawn = std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                     [](uint32_t pixel) { return pixel != 0; });
    return !picture.pixels.empty() && drawn > static_cast<long>(picture.pixels.size() / 2);
}

bool musicHeard() {
    const std::vector<int16_t> heard = readCapture();
    return std::any_of(heard.begin(), heard.end(), [](int16_t sample) { return sample != 0; });
}

// Starts the copy (through the Wine loader where CreateProcess cannot), checks what the
// player sees and hears and that every data file is in place, and ends it.
void expectTheGamePlaysFrom(GameCopy& game) {
    ASSERT_TRUE(game.ready()) << game.folder();
    DeleteFileA(capturePath().c_str());
    ASSERT_TRUE(game.exePath().size() < MAX_PATH ? game.start() : game.startThroughWineLoader());
    const HWND window = game.waitForGameWindow(milliseconds(15000));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(game.waitForInfoPanel(milliseconds(15000)), nullptr);
    EXPECT_TRUE(waitUntil([&] { return showsTheRoad(window); }, milliseconds(5000)))
        << "no pictures";
    EXPECT_TRUE(waitUntil(musicHeard, milliseconds(15000))) << "no sound";
    expectEveryDataFileWritten(game);
    closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
}

TEST(DataFolderPaths, AFolderOutsideTheAnsiCodePageWorks) {
    ScratchFolder root;
    GameCopy game(root /
                  "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 \xF0\x9F\x8E\xAE");  // Japanese, emoji
    expectTheGamePlaysFrom(game);
}

// A folder path of exactly that many characters, made of shorter folder names.
std::string folderOfLength(const ScratchFolder& root, size_t length) {
    std::string folder = root.path();
    while (folder.size() < length) {
        const size_t name = std::min<size_t>(100, length - folder.size() - 1);
        folder += '\\';
        folder.append(std::max<size_t>(name, 1), 'f');
    }
    return folder;
}

// From 246 characters the plug-in's path passes the old limit, from 256 the data
// folder's own.
TEST(DataFolderPaths, FoldersPastTheOldPathLimitWork) {
    for (size_t length : {250u, 300u}) {
        SCOPED_TRACE(length);
        ScratchFolder root;
        GameCopy game(folderOfLength(root, length));
        ASSERT_EQ(game.folder().size(), length);
        expectTheGamePlaysFrom(game);
    }
}

}  // namespace
}  // namespace tarblaze::test
