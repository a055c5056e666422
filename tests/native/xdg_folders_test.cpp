/*
 * Checks where the game keeps its data and its config, by setting the environment and comparing
 * both folder functions with literal paths. Every case goes through expectFolders, which sets the
 * variables first and asks for the folders after. The first test takes home from $HOME, the second
 * from the user database.
 */
#include "native/xdg_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "tests/support/scoped_variable.h"

namespace tarblaze {
namespace {

using test::ScopedVariable;

std::string userDatabaseHome() {
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// One XDG value serves both variables, so when it is absolute the data and config folders expected
// are the same path.
struct Case {
    const char* xdg;   // the XDG variable, nullptr for unset
    const char* home;  // $HOME, nullptr for unset
    std::string data, config;
};

void expectFolders(const Case& c) {
    ScopedVariable data("XDG_DATA_HOME", c.xdg);
    ScopedVariable config("XDG_CONFIG_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    const std::string label = std::string("XDG ") + (c.xdg ? c.xdg : "(unset)") + ", HOME " +
                              (c.home ? c.home : "(unset)");
    EXPECT_EQ(userDataFolder(), c.data) << label;
    EXPECT_EQ(userConfigFolder(), c.config) << label;
}

TEST(XdgFolders, AnAbsoluteVariableWinsAnythingElseFallsBackToHome) {
    const Case cases[] = {
        {"/srv/me/data", "/home/me", "/srv/me/data/tarblaze", "/srv/me/data/tarblaze"},
        {"/srv/me/data/", "/home/me", "/srv/me/data/tarblaze", "/srv/me/data/tarblaze"},
        // A folder that does not exist is still the folder; saving makes it.
        {"/nowhere/at/all", "/home/me", "/nowhere/at/all/tarblaze", "/nowhere/at/all/tarblaze"},
        {nullptr, "/home/me", "/home/me/.local/share/tarblaze", "/home/me/.config/tarblaze"},
        {"", "/home/me", "/home/me/.local/share/tarblaze", "/home/me/.config/tarblaze"},
        {"relative/data", "/home/me", "/home/me/.local/share/tarblaze",
         "/home/me/.config/tarblaze"},
        {"./data", "/home/me/", "/home/me/.local/share/tarblaze", "/home/me/.config/tarblaze"},
        {"~/data", "/home/me", "/home/me/.local/share/tarblaze", "/home/me/.config/tarblaze"},
    };
    for (const Case& c : cases) {
        expectFolders(c);
    }
}

// Without a usable $HOME the user database says where home is.
TEST(XdgFolders, WithoutAUsableHomeTheUserDatabaseSaysWhereHomeIs) {
    const std::string home = userDatabaseHome();
    if (home.empty() || home.front() != '/') {
        GTEST_SKIP() << "this user has no absolute home folder in the user database";
    }
    // A home of "/" becomes empty, so that the path expected starts "/.local", not "//.local".
    const std::string base = home == "/" ? "" : home;
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        expectFolders(
            {nullptr, unusable, base + "/.local/share/tarblaze", base + "/.config/tarblaze"});
        expectFolders({"/srv/data", unusable, "/srv/data/tarblaze", "/srv/data/tarblaze"});
    }
}

}  // namespace
}  // namespace tarblaze
