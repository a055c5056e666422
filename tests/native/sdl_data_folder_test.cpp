// The files of --data DIR, each checked by the game's own readers before the game uses
// it: one it cannot use whole is named on standard error and taken from the built-in set.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/asset_table.h"
#include "app/data_source.h"
#include "native/sdl_data_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

// A wave cut short plays what it holds, a click where a crash should be: told, and the
// built-in one used. A whole wave, edited, is the folder's.
TEST(DataFolder, AWaveCutShortIsToldAndTheBuiltInOneUsed) {
    setupFrameBuffer(1, 1);  // the pictures are checked by decoding into images
    test::TempFolder folder;
    const std::span<const uint8_t> builtInCrash = assetBytes("crash.wav");
    const std::span<const uint8_t> builtInFire = assetBytes("fire.wav");
    ASSERT_GT(builtInCrash.size(), 60u);
    const std::vector<uint8_t> cut(builtInCrash.begin(), builtInCrash.begin() + 60);
    std::vector<uint8_t> edited(builtInFire.begin(), builtInFire.end());
    edited.back() ^= 0x01;
    ASSERT_TRUE(test::writeWholeFile(folder.path() / "crash.wav", cut));
    ASSERT_TRUE(test::writeWholeFile(folder.path() / "fire.wav", edited));

    const std::vector<std::string> told = readDataFromCheckedFolder(folder.path().string());
    const auto lineFor = [&](const char* name) {
        const std::string quoted = "\"" + (folder.path() / name).string() + "\": ";
        const auto found = std::find_if(told.begin(), told.end(), [&](const std::string& line) {
            return line.rfind(quoted, 0) == 0;
        });
        return found == told.end() ? std::string() : found->substr(quoted.size());
    };
    EXPECT_EQ(lineFor("crash.wav").rfind("it is cut short", 0), 0u) << lineFor("crash.wav");
    EXPECT_NE(lineFor("crash.wav").find("the built-in sound is used"), std::string::npos);
    EXPECT_EQ(lineFor("fire.wav"), "");
    const auto read = [](const char* name) { return readDataFile(name, size_t{1} << 24); };
    EXPECT_EQ(read("crash.wav"), std::vector<uint8_t>(builtInCrash.begin(), builtInCrash.end()));
    EXPECT_EQ(read("fire.wav"), edited);
}

}  // namespace
}  // namespace tarblaze
