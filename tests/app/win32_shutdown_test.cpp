// Closing the game window is the one way out, and it ends the whole program.

#include <gtest/gtest.h>

#include "tests/support/win32_game_harness.h"
#include "ui/resource.h"

namespace tarblaze::test {
namespace {

// Each case starts with the game running, its window and the info panel up.
template <typename Case>
class RunningGame : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        window = game.waitForGameWindow();
        ASSERT_NE(window, nullptr);
        panel = game.waitForInfoPanel();
        ASSERT_NE(panel, nullptr);
    }

    GameCopy game;
    HWND window = nullptr;
    HWND panel = nullptr;
};

struct CloseWay {
    const char* name;
    void (*close)(HWND gameWindow);
};

const CloseWay closeWays[] = {
    {"CloseMessage", closeWindow},
    {"CloseInTheSystemMenu", [](HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"AltF4",
     [](HWND window) {
         ASSERT_TRUE(bringToFront(window));
         pressChord({VK_MENU, VK_F4});
     }},
};

void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

class Shutdown : public RunningGame<CloseWay> {};

TEST_P(Shutdown, ClosingTheGameWindowEndsTheProgramWithTheInfoPanelAndCodeZero) {
    GetParam().close(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(panel));
}

INSTANTIATE_TEST_SUITE_P(Ways, Shutdown, ::testing::ValuesIn(closeWays),
                         [](const auto& named) { return std::string(named.param.name); });

// The panel's dialogs run in the panel's thread; closing the game window while one is
// open still ends the whole program normally.
struct OpenDialog {
    const char* name;
    int command;
    const char* title;
};

void PrintTo(const OpenDialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

class ShutdownWithADialogOpen : public RunningGame<OpenDialog> {};

TEST_P(ShutdownWithADialogOpen, StillEndsTheProgramWithCodeZero) {
    PostMessageA(panel, WM_COMMAND, MAKEWPARAM(GetParam().command, 0), 0);
    HWND dialog = game.waitForWindow("#32770", GetParam().title, milliseconds(3000));
    ASSERT_NE(dialog, nullptr);

    closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(dialog));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ShutdownWithADialogOpen,
                         ::testing::Values(OpenDialog{"Help", IDM_HELP, "Tarblaze : Help"},
                                           OpenDialog{"HighScores", IDM_HIGH_SCORES,
                                                      "Tarblaze : High Scores"}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace tarblaze::test
