#include "app/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> countingBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return bytes;
}

// A file is read whole up to the cap and cut at it beyond, so a caller that asks for
// one byte more than it accepts tells an oversized file without reading all of it.
TEST(ReadFileStart, GivesTheFileUpToTheCap) {
    const test::TempFolder temp;
    const fs::path& folder = temp.path();
    constexpr size_t cap = 200000;  // over several reads of a small buffer
    struct Case {
        size_t fileBytes;
        size_t expectedBytes;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{cap - 1, cap - 1}, Case{cap, cap},
                         Case{cap + 1, cap}, Case{3 * cap, cap}}) {
        SCOPED_TRACE(testing::Message() << c.fileBytes << " bytes");
        const fs::path path = folder / "file.bin";
        const std::vector<uint8_t> bytes = countingBytes(c.fileBytes);
        ASSERT_TRUE(test::writeWholeFile(path, bytes));
        const std::vector<uint8_t> read = readFileStart(path.string().c_str(), cap);
        EXPECT_EQ(read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.expectedBytes));
    }
    EXPECT_TRUE(readFileStart((folder / "missing.bin").string().c_str(), cap).empty());
}

}  // namespace
}  // namespace tarblaze
