#pragma once
// Where a file of the game ends up for each setting of its XDG variable, through the
// real environment: below the folder the variable names when that is absolute, else
// below the default folder in HOME. Each case starts with neither folder made yet.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/scoped_variable.h"
#include "tests/support/temp_folder.h"

namespace tarblaze::test {

// Runs check with the path where the file must be found, once for each setting of
// variable; defaultFolder is the variable's default below HOME.
inline void forEachXdgSetting(const TempFolder& folder, const char* variable,
                              const std::filesystem::path& defaultFolder,
                              const std::filesystem::path& file,
                              const std::function<void(const std::filesystem::path&)>& check) {
    namespace fs = std::filesystem;
    const std::string home = (folder.path() / "home").string();
    const std::string nowhere = (folder.path() / "not" / "yet" / "made").string();
    const struct {
        const char* value;
        fs::path expected;
    } cases[] = {
        {nowhere.c_str(), fs::path(nowhere) / file},
        {nullptr, fs::path(home) / defaultFolder / file},
        {"", fs::path(home) / defaultFolder / file},
        {"relative/folder", fs::path(home) / defaultFolder / file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        fs::remove_all(folder.path() / "home");
        fs::remove_all(folder.path() / "not");
        const ScopedVariable xdg(variable, c.value);
        const ScopedVariable homeVariable("HOME", home.c_str());
        check(c.expected);
        EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    }
}

}  // namespace tarblaze::test
