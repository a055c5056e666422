// The real tarblaze.exe's file properties, read back as Windows Explorer reads them:
// the version of project() in the top CMakeLists.txt, and the product's name.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/win32_game_harness.h"

namespace tarblaze {
namespace {

struct Version {
    WORD major = 0;
    WORD minor = 0;
    WORD patch = 0;
};

// "1.2.3" as three numbers, the way project(VERSION) writes it.
Version parseVersion(const std::string& text) {
    Version version;
    WORD* parts[] = {&version.major, &version.minor, &version.patch};
    size_t at = 0;
    // For "1.2.3" the dots are found at 1 and 3, and the last search gives npos, so substr takes
    // the rest. All three parts are required: "1.2" leaves the position at npos after its second
    // part, and the next substr throws.
    for (WORD* part : parts) {
        const size_t end = text.find('.', at);
        *part = static_cast<WORD>(std::stoul(text.substr(at, end - at)));
        at = end == std::string::npos ? end : end + 1;
    }
    return version;
}

// Keeps the whole version block in memory. The pointer from fixed() leads into that block, so it
// must not outlive this object. Check present() before asking for anything else.
class VersionInfo {
  public:
    explicit VersionInfo(const std::string& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size == 0) {
            return;
        }
        block_.resize(size);
        if (!GetFileVersionInfoA(path.c_str(), 0, size, block_.data())) {
            // A failed read would leave a block of zeros that looks present, so it is emptied
            // again.
            block_.clear();
        }
    }

    bool present() const { return !block_.empty(); }

    const VS_FIXEDFILEINFO* fixed() {
        void* value = nullptr;
        UINT length = 0;
        // The path "\\" names the root of the block, where the fixed numeric part lies.
        if (!VerQueryValueA(block_.data(), "\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The named string in the block of the first language and code page the file lists.
    std::optional<std::string> text(const char* name) {
        void* value = nullptr;
        UINT length = 0;
        // The value is a list of WORD pairs, language then code page; at least one whole pair is
        // needed, and only the first is used.
        if (!VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", &value, &length) ||
            length < 2 * sizeof(WORD)) {
            return std::nullopt;
        }
        const auto* translation = static_cast<const WORD*>(value);
        char query[128];
        // The block's name is both numbers as four hex digits each, so the zero padding matters:
        // 0x0409 and 0x04B0 give "040904b0".
        wsprintfA(query, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        if (!VerQueryValueA(block_.data(), query, &value, &length) || length == 0) {
            return std::nullopt;
        }
        // Copying stops at the NUL, so the terminator that length may count does not end up in the
        // text.
        return std::string(static_cast<const char*>(value));
    }

  private:
    std::vector<BYTE> block_;
};

TEST(VersionInfo, GivesTheProjectVersionAndTheProductName) {
    VersionInfo info(test::builtGameExe());
    ASSERT_TRUE(info.present()) << test::builtGameExe() << " has no version resource";

    const Version wanted = parseVersion(TARBLAZE_EXPECTED_VERSION);
    const VS_FIXEDFILEINFO* fixed = info.fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first. Version 1.2.3 is expected as 0x00010002 here and
    // 0x00030000 in the next check, with the fourth number zero.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(wanted.minor, wanted.major)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, wanted.patch)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // Only flags named in the mask are valid, so the others are ignored.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "a debug or pre-release build";

    // A missing string arrives as nullopt and fails the comparison without being dereferenced.
    EXPECT_EQ(info.text("FileVersion"), std::optional<std::string>(TARBLAZE_EXPECTED_VERSION));
    EXPECT_EQ(info.text("ProductVersion"), std::optional<std::string>(TARBLAZE_EXPECTED_VERSION));
    EXPECT_EQ(info.text("ProductName"), std::optional<std::string>("Tarblaze"));
    EXPECT_EQ(info.text("OriginalFilename"), std::optional<std::string>("tarblaze.exe"));
    const std::optional<std::string> copyright = info.text("LegalCopyright");
    ASSERT_TRUE(copyright.has_value());
    EXPECT_NE(copyright->find("The Tarblaze developers"), std::string::npos) << *copyright;
}

}  // namespace
}  // namespace tarblaze
