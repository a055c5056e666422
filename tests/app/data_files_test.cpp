#include "app/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "app/folders.h"
#include "app/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/without_superuser.h"
#endif

namespace tarblaze {
namespace {

namespace fs = std::filesystem;
using test::readWholeFile;
using test::writeWholeFile;

std::vector<uint8_t> embedded(const AssetRow& row) {
    return {row.bytes, row.bytes + row.size};
}

void startUp() {
    removeDataFiles();
    writeDataFiles();
}

// A fresh folder standing in for the executable's, set as exeFolder for the test.
class DataFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe = folder.path();
        setExeFolder(exe.string());
        dat = fs::path(dataFolder());
    }
    void TearDown() override { setExeFolder(""); }
    void expectAllWritten() {
        for (const AssetRow& row : assetTable()) {
            EXPECT_TRUE(readWholeFile(dat / row.name) == embedded(row)) << row.name;
        }
    }

    test::TempFolder folder;
    fs::path exe, dat;
};

TEST_F(DataFilesTest, FirstStartCreatesTheFolderWithEveryFile) {
    startUp();
    ASSERT_TRUE(fs::is_directory(dat));
    size_t files = 0;
    for (const AssetRow& row : assetTable()) {
        EXPECT_EQ(fs::file_size(dat / row.name), row.size) << row.name;
        ++files;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dat), fs::directory_iterator()), files);
    expectAllWritten();
}

TEST_F(DataFilesTest, RoadIsWrittenWithItsTwoTrailingBytes) {
    startUp();
    const std::vector<uint8_t> road = readWholeFile(dat / assets::roadBmp);
    ASSERT_EQ(road.size(), 525368u);
    EXPECT_EQ(road[525366], 0);
    EXPECT_EQ(road[525367], 0);
}

TEST_F(DataFilesTest, UsersOwnFileSurvivesAStart) {
    startUp();
    writeWholeFile(dat / "notes.txt", {'m', 'i', 'n', 'e'});
    startUp();
    EXPECT_EQ(readWholeFile(dat / "notes.txt"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    expectAllWritten();
}

TEST_F(DataFilesTest, RemovingTakesTheFilesAndTheEmptyFolder) {
    startUp();
    removeDataFiles();
    EXPECT_FALSE(fs::exists(dat));
}

// A data file the user changed is replaced with the embedded bytes, whatever its length;
// writing alone (as when its deletion failed) must not leave a stale tail either.
TEST_F(DataFilesTest, ChangedFilesAreReplacedWhole) {
    const AssetRow& row = assetTable().front();
    const std::vector<std::vector<uint8_t>> changes = {
        std::vector<uint8_t>(row.size + 1000, 'x'),  // longer
        std::vector<uint8_t>(10, 'y'),               // shorter
        std::vector<uint8_t>(row.size, 'z'),         // same length, other bytes
    };
    for (bool deleteFirst : {true, false}) {
        for (const std::vector<uint8_t>& change : changes) {
            SCOPED_TRACE(testing::Message()
                         << change.size() << " bytes, delete first " << deleteFirst);
            startUp();
            writeWholeFile(dat / row.name, change);
            deleteFirst ? startUp() : writeDataFiles();
            EXPECT_TRUE(readWholeFile(dat / row.name) == embedded(row));
        }
    }
}

TEST_F(DataFilesTest, DataFolderBlockedByAFileIsLeftAlone) {
    writeWholeFile(dat, {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'});
    startUp();
    EXPECT_TRUE(fs::is_regular_file(dat));
    EXPECT_EQ(fs::file_size(dat), 12u);
}

// A folder in place of a data file is the user's, kept even when empty; the other
// files are written as ever.
TEST_F(DataFilesTest, AnEmptyFolderInPlaceOfADataFileStays) {
    startUp();
    const AssetRow& row = assetTable().front();
    ASSERT_TRUE(fs::remove(dat / row.name));
    ASSERT_TRUE(fs::create_directory(dat / row.name));
    startUp();
    EXPECT_TRUE(fs::is_directory(dat / row.name));
    EXPECT_TRUE(fs::is_empty(dat / row.name));
    for (const AssetRow& other : assetTable()) {
        if (&other != &row) {
            EXPECT_TRUE(readWholeFile(dat / other.name) == embedded(other)) << other.name;
        }
    }
}

#if !defined(_WIN32)
// Runs the start-up without write access to `folders`, as an ordinary user meets them.
void startUpWithoutWriteAccess(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    const std::optional<bool> ran = test::runWithoutSuperuser([] {
        startUp();
        return true;
    });
    ASSERT_TRUE(ran.has_value()) << "could not give up the superuser's rights";
}

// Beside the executable's folder, so nothing the start-up may touch.
class LinkedDataFilesTest : public DataFilesTest {
  protected:
    void SetUp() override {
        DataFilesTest::SetUp();
        elsewhere = exe.string() + "-elsewhere";
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
    }
    void TearDown() override {
        fs::remove_all(elsewhere);
        DataFilesTest::TearDown();
    }
    fs::path elsewhere;
};

TEST_F(LinkedDataFilesTest, ADataFolderThatIsALinkGoesAsALinkAndAFolderTakesItsPlace) {
    fs::create_directory_symlink(elsewhere, dat);
    startUp();
    EXPECT_TRUE(fs::is_directory(elsewhere));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_FALSE(fs::is_symlink(dat));
    expectAllWritten();
}

TEST_F(LinkedDataFilesTest, ADataFileThatIsALinkGoesAsALinkAndAFileTakesItsPlace) {
    startUp();
    const AssetRow& row = assetTable().front();
    const fs::path outside = elsewhere / "precious.txt";
    writeWholeFile(outside, {'k', 'e', 'e', 'p'});
    fs::remove(dat / row.name);
    fs::create_symlink(outside, dat / row.name);
    startUp();
    EXPECT_EQ(readWholeFile(outside), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::is_symlink(dat / row.name));
    expectAllWritten();
}

// Opening a pipe to write waits for a reader that never comes. Each pipe is removed,
// or at least never opened, and its file is written.
TEST_F(DataFilesTest, APipeInPlaceOfADataFileNeitherBlocksNorStays) {
    startUp();
    const AssetRow& row = assetTable().front();
    fs::remove(dat / row.name);
    ASSERT_EQ(mkfifo((dat / row.name).c_str(), 0666), 0);
    startUp();
    EXPECT_TRUE(fs::is_regular_file(dat / row.name));
    expectAllWritten();
}

TEST_F(DataFilesTest, APipeReadsAsNoFileWithoutWaiting) {
    fs::create_directories(dat);
    ASSERT_EQ(mkfifo((dat / "road.bmp").c_str(), 0666), 0);
    EXPECT_TRUE(readFileStart((dat / "road.bmp").c_str(), 100).empty());
}

// A pipe whose writer holds it open, with more waiting in it than a read would take: it
// still reads as no file, never as the bytes that happen to be in it.
TEST_F(DataFilesTest, APipeWithAWriterReadsAsNoFile) {
    fs::create_directories(dat);
    const fs::path pipe = dat / "road.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::vector<uint8_t> waiting(4096, 'B');
    ASSERT_EQ(write(writer, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
    EXPECT_TRUE(readFileStart(pipe.c_str(), 100).empty());
    close(writer);
}

TEST_F(DataFilesTest, ReadOnlyFolderWithoutDataFolderStaysEmpty) {
    startUpWithoutWriteAccess({exe});
    EXPECT_FALSE(fs::exists(dat));
}

TEST_F(DataFilesTest, ReadOnlyDataFolderIsLeftAsItIs) {
    startUp();
    const AssetRow& changed = assetTable()[0];
    const AssetRow& missing = assetTable()[1];
    writeWholeFile(dat / changed.name, {'o', 'l', 'd'});
    fs::remove(dat / missing.name);
    for (const AssetRow& row : assetTable()) {
        std::error_code ignored;
        fs::permissions(dat / row.name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        ignored);
    }
    fs::permissions(exe, fs::perms::all);
    startUpWithoutWriteAccess({exe, dat});
    EXPECT_EQ(readWholeFile(dat / changed.name), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(dat / missing.name));
    for (const AssetRow& row : assetTable().subspan(2)) {
        EXPECT_TRUE(readWholeFile(dat / row.name) == embedded(row)) << row.name;
    }
}
#endif

}  // namespace
}  // namespace tarblaze
