// Every exit code the real binary gives is one its manual page lists under EXIT STATUS.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/native/sdl_binary_support.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

// The codes tagged in the page's EXIT STATUS section (".TP", then ".B code").
std::set<int> listedExitCodes() {
    const std::vector<uint8_t> bytes = test::readWholeFile(TARBLAZE_MAN_PAGE);
    const std::string page(bytes.begin(), bytes.end());
    const size_t section = page.find(".SH EXIT STATUS\n");
    std::set<int> codes;
    if (section == std::string::npos) {
        return codes;
    }
    const size_t end = page.find("\n.SH ", section + 1);
    for (size_t at = page.find(".TP\n.B ", section); at < end; at = page.find(".TP\n.B ", at + 1)) {
        codes.insert(std::atoi(page.c_str() + at + 7));
    }
    return codes;
}

using ExitStatus = test::NativeBinary;

TEST_F(ExitStatus, EveryCodeTheGameEndsWithIsListedInItsManualPage) {
    const std::set<int> listed = listedExitCodes();
    std::string said;
    std::set<int> given;
    given.insert(run({"--version"}, said));
    given.insert(run({"--scale", "9"}, said));  // a bad value
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    given.insert(run({}, said));  // no display
    EXPECT_EQ(given, (std::set<int>{0, 1, 2}));
    for (const int code : given) {
        EXPECT_TRUE(listed.contains(code)) << code;
    }
}

}  // namespace
}  // namespace tarblaze
