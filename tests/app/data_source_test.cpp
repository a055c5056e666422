/*
 * Reads files by name through one function while switching where it looks: the embedded table, a
 * chosen folder, or the data folder under the executable's folder. The chosen source outlives a
 * test, so the fixture sets it back afterwards. Files of the same name but different bytes show
 * which source answered.
 */
#include "app/data_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "app/folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, which stands for the executable's folder and for a
// folder of edited files.
class DataSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_ / "dat");
        fs::create_directories(folder_ / "edited");
    }
    void TearDown() override { readDataFromDataFolder(); }
    // Must be declared before folder_, which is initialised from its path.
    test::TempFolder temp_;
    const fs::path folder_ = temp_.path();
};

TEST_F(DataSourceTest, TheEmbeddedTableGivesEachFileAsBuiltIn) {
    readDataFromEmbeddedTable();
    for (const AssetRow& row : assetTable()) {
        // The second argument is a cap, not a length: asking for 10 bytes more than the row holds
        // still returns exactly the row.
        EXPECT_EQ(readDataFile(row.name, row.size + 10),
                  std::vector<uint8_t>(row.bytes, row.bytes + row.size))
            << row.name;
    }
    const std::span<const uint8_t> road = assetBytes(assets::roadBmp);
    EXPECT_EQ(readDataFile(assets::roadBmp, 54),
              std::vector<uint8_t>(road.begin(), road.begin() + 54));
    // Names as the table spells them; nothing is looked up on the disk.
    test::writeWholeFile(folder_ / "dat" / "ROAD.BMP", {1, 2, 3});
    // Makes the file just written reachable through the data folder, so the empty result below
    // shows that the disk was not consulted.
    setExeFolder(folder_.string());
    EXPECT_TRUE(readDataFile("ROAD.BMP", 100).empty());
    EXPECT_TRUE(readDataFile("", 100).empty());
}

TEST_F(DataSourceTest, AFolderGivesItsOwnFilesAndNothingForTheOthers) {
    // The last byte, 7 or 9, tells the two copies apart.
    test::writeWholeFile(folder_ / "edited" / assets::plyBmp, {'B', 'M', 7});
    test::writeWholeFile(folder_ / "dat" / assets::plyBmp, {'B', 'M', 9});
    readDataFromFolder((folder_ / "edited").string());
    EXPECT_EQ(readDataFile(assets::plyBmp, 100), (std::vector<uint8_t>{'B', 'M', 7}));
    EXPECT_EQ(readDataFile(assets::plyBmp, 2), (std::vector<uint8_t>{'B', 'M'}));
    EXPECT_TRUE(readDataFile(assets::roadBmp, 100).empty());  // not the embedded one

    setExeFolder(folder_.string());
    readDataFromDataFolder();
    EXPECT_EQ(readDataFile(assets::plyBmp, 100), (std::vector<uint8_t>{'B', 'M', 9}));
}

}  // namespace
}  // namespace tarblaze
