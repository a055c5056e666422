// The info panel and the dialogs it opens, in the running game: what the player reads
// in them and what their commands do.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/text_pieces.h"
#include "tests/support/win32_game_harness.h"
#include "tests/support/win32_table_registry.h"
#include "ui/resource.h"

namespace tarblaze::test {
namespace {

constexpr milliseconds shortWait(3000);
// One crossing of the road at the start speed (2 pixels per 30 ms tick).
constexpr milliseconds sweepPass(3300);

std::string controlText(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

LRESULT healthShown(HWND panel) {
    return SendDlgItemMessageA(panel, IDC_HEALTH_BAR, PBM_GETPOS, 0, 0);
}

// The panel takes the foreground a moment after it shows, so one attempt may be undone.
bool inFront(HWND window) {
    return waitUntil([&] { return bringToFront(window, milliseconds(300)); }, shortWait);
}

void chooseMenuCommand(HWND panel, int command) {
    PostMessageA(panel, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Read in wide characters: Wine hands LB_GETTEXT across processes without converting
// it to ANSI. The entries are plain ASCII.
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t line[256] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        lines.emplace_back(line, line + wcslen(line));
    }
    return lines;
}

// A dialog's text, line by line.
std::vector<std::string> linesOf(const std::string& text) {
    return piecesOf(text, "\r\n");
}

// A running game with its panel open and the game window in front, so the game plays.
class RunningGame : public ::testing::Test {
  protected:
    void SetUp() override {
        test::deleteTableKey();
        ASSERT_TRUE(game.start());
        window = game.waitForGameWindow();
        ASSERT_NE(window, nullptr);
        panel = game.waitForInfoPanel();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { test::deleteTableKey(); }

    // The game plays only while its window is in front.
    void play() { ASSERT_TRUE(inFront(window)); }

    // Driving from side to side across the road, the player is shot or rammed within
    // seconds, where standing still or waiting for a kill could take minutes.
    bool sweepUntilHit() {
        const auto hit = [&] {
            return healthShown(panel) < 100 || controlText(panel, IDC_LIVES) != "3";
        };
        bool hitSeen = false;
        for (int pass = 0; pass < 16 && !hitSeen; ++pass) {
            const WORD key = pass % 2 == 0 ? VK_RIGHT : VK_LEFT;
            keyDown(key);
            hitSeen = waitUntil(hit, sweepPass);
            keyUp(key);
        }
        return hitSeen;
    }

    GameCopy game;
    HWND window = nullptr;
    HWND panel = nullptr;
};

TEST_F(RunningGame, PanelShowsLivesHealthAndScoreAsTheGameGoes) {
    EXPECT_EQ(controlText(panel, IDC_LIVES), "3");
    EXPECT_EQ(healthShown(panel), 100);
    EXPECT_EQ(controlText(panel, IDC_SCORE), "0");

    play();
    ASSERT_TRUE(sweepUntilHit());
    EXPECT_EQ(healthShown(panel) % 20, 0) << "hits cost 20 or 40";
    const std::string score = controlText(panel, IDC_SCORE);
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(std::stoul(score) % 100, 0u) << "the score counts enemies shot down";
}

TEST_F(RunningGame, NewGameStartsOverWithFullLivesHealthAndScore) {
    play();
    ASSERT_TRUE(sweepUntilHit());

    chooseMenuCommand(panel, IDM_NEW_GAME);
    EXPECT_TRUE(waitUntil(
        [&] {
            return controlText(panel, IDC_LIVES) == "3" && healthShown(panel) == 100 &&
                   controlText(panel, IDC_SCORE) == "0";
        },
        shortWait));
    EXPECT_TRUE(game.running());
}

TEST_F(RunningGame, ClosingThePanelOnlyShowsWhereToClose) {
    closeWindow(panel);
    const HWND box = game.waitForWindow("#32770", "Tar_Blaze", shortWait);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(controlText(box, 0xFFFF), "Close by clicking [x] on 'Tarblaze : Game Window'");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }, shortWait));
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_TRUE(game.running());
}

// Every close request that arrives while the message box is open (a script posting
// thousands of them) is answered by that one box: none opens a box inside another.
TEST_F(RunningGame, AFloodOfCloseRequestsShowsOneMessageBox) {
    for (int i = 0; i < 2000; ++i) {
        closeWindow(panel);
    }
    const auto boxesOpen = [&] {
        int boxes = 0;
        for (HWND shown : game.windows()) {
            const WindowFacts facts = describeWindow(shown);
            boxes +=
                IsWindowVisible(shown) && facts.className == "#32770" && facts.title == "Tar_Blaze";
        }
        return boxes;
    };
    ASSERT_TRUE(waitUntil([&] { return boxesOpen() == 1; }, shortWait));
    int mostBoxes = 1;
    for (int look = 0; look < 20; ++look) {
        std::this_thread::sleep_for(milliseconds(100));
        mostBoxes = std::max(mostBoxes, boxesOpen());
    }
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_TRUE(game.running());
}

TEST_F(RunningGame, EscAndEnterLeaveThePanelOpen) {
    ASSERT_TRUE(inFront(panel));
    pressChord({VK_ESCAPE});
    pressChord({VK_RETURN});
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_EQ(game.waitForWindow("#32770", "Tar_Blaze", milliseconds(0)), nullptr);
}

// Minimising the panel hides the game window; restoring it shows the game window again
// as the active window with the keyboard's focus.
TEST_F(RunningGame, MinimisingThePanelHidesTheGameWindow) {
    // As with a click on its minimise box, the panel is the active window.
    ASSERT_TRUE(inFront(panel));
    PostMessageA(panel, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(waitUntil([&] { return IsIconic(panel) && !IsWindowVisible(window); }, shortWait));
    // Back in front with the keyboard, so the game plays on at once. Without a window
    // manager Wine hands the foreground on to the desktop some 10 ms later, so the moment
    // is looked for closely.
    const auto gameHasTheKeyboard = [&] {
        GUITHREADINFO gameThread{};
        gameThread.cbSize = sizeof gameThread;
        return GetForegroundWindow() == window &&
               GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gameThread) &&
               gameThread.hwndFocus == window;
    };
    PostMessageA(panel, WM_SYSCOMMAND, SC_RESTORE, 0);
    bool cameBack = false;
    for (auto end = std::chrono::steady_clock::now() + shortWait;
         !cameBack && std::chrono::steady_clock::now() < end;) {
        cameBack = gameHasTheKeyboard();
    }
    EXPECT_TRUE(cameBack) << "the game window did not come back as the active window";
    EXPECT_TRUE(waitUntil([&] { return !IsIconic(panel) && IsWindowVisible(window); }, shortWait));
    EXPECT_TRUE(game.running());
}

TEST_F(RunningGame, HighScoresListsTheStoredEntriesInOrder) {
    test::storeText("", "3");
    test::storeText("V1", "0100 -->ANN");
    test::storeText("V3", "0900 -->BOB");
    chooseMenuCommand(panel, IDM_HIGH_SCORES);
    const HWND list = game.waitForWindow("#32770", "Tarblaze : High Scores", shortWait);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listLines(GetDlgItem(list, IDC_HIGH_SCORE_LIST)),
              (std::vector<std::string>{"0100 -->ANN", "REG_KEY_INVALID", "0900 -->BOB"}));
    EXPECT_FALSE(IsWindowEnabled(panel)) << "the list is modal to the panel";

    closeWindow(list);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(list) && IsWindowEnabled(panel); }, shortWait));
}

TEST_F(RunningGame, HelpSwitchesBetweenItsThreeTexts) {
    chooseMenuCommand(panel, IDM_HELP);
    const HWND help = game.waitForWindow("#32770", "Tarblaze : Help", shortWait);
    ASSERT_NE(help, nullptr);
    const HWND text = GetDlgItem(help, IDC_HELP_TEXT);
    const std::string controls = controlText(help, IDC_HELP_TEXT);
    EXPECT_EQ(controls.size(), 144u);
    EXPECT_EQ(linesOf(controls), (std::vector<std::string>{
                                     "Shoot = [Space] or [X]", "Move  = [<-] [->]", "",
                                     "Avoid enemy fire,", "and Also avoid crashing to the enemy,",
                                     "And Shoot 'em to score.", "", "Have Fun", "", "", ""}));
    const auto selection = SendMessageA(text, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "nothing selected";
    EXPECT_FALSE(IsWindowEnabled(panel)) << "help is modal to the panel";

    SendDlgItemMessageA(help, IDC_HELP_ABOUT, BM_CLICK, 0, 0);
    const std::vector<std::string> credits = linesOf(controlText(help, IDC_HELP_TEXT));
    ASSERT_EQ(credits.size(), 8u);
    EXPECT_EQ(credits[6], std::string(30, '='));
    EXPECT_NE(credits[7], "");

    SendDlgItemMessageA(help, IDC_HELP_CONTACTS, BM_CLICK, 0, 0);
    const std::string contactText = controlText(help, IDC_HELP_TEXT);
    const std::vector<std::string> contacts = linesOf(contactText);
    ASSERT_EQ(contacts.size(), 6u);
    EXPECT_EQ(contactText.back(), ' ');
    EXPECT_EQ(contacts[0].find(" : "), 8u);
    EXPECT_EQ(contacts[1].find_first_not_of(' '), 11u) << "web address under the e-mail";

    SendDlgItemMessageA(help, IDC_HELP_CONTROLS, BM_CLICK, 0, 0);
    EXPECT_EQ(controlText(help, IDC_HELP_TEXT), controls);

    ASSERT_TRUE(inFront(help));
    pressChord({VK_ESCAPE});
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(IsWindow(help)) << "Esc does not close help";

    closeWindow(help);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(help) && IsWindowEnabled(panel); }, shortWait));
}

// The memory the process has committed for itself (its commit charge).
size_t committedBytesOf(GameCopy& game) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, game.processId());
    PROCESS_MEMORY_COUNTERS counters{};
    const bool known =
        process != nullptr && GetProcessMemoryInfo(process, &counters, sizeof counters);
    if (process != nullptr) {
        CloseHandle(process);
    }
    return known ? counters.PagefileUsage : 0;
}

// Help shows a 228 by 282 picture, about 250 KB in memory; a dialog that kept it after
// closing would grow the game by some 25 MB over 100 openings.
TEST_F(RunningGame, HelpOpenedAHundredTimesKeepsNoMemory) {
    const auto openAndClose = [&] {
        chooseMenuCommand(panel, IDM_HELP);
        const HWND help = game.waitForWindow("#32770", "Tarblaze : Help", shortWait);
        ASSERT_NE(help, nullptr);
        closeWindow(help);
        ASSERT_TRUE(
            waitUntil([&] { return !IsWindow(help) && IsWindowEnabled(panel); }, shortWait));
    };
    // What a first opening loads for good (the dialog's code, fonts) is not growth.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(openAndClose());
    }
    const size_t before = committedBytesOf(game);
    ASSERT_GT(before, 0u);
    for (int i = 0; i < 100; ++i) {
        ASSERT_NO_FATAL_FAILURE(openAndClose()) << "opening " << i;
    }
    const size_t after = committedBytesOf(game);
    EXPECT_LT(after, before + (size_t{2} << 20))
        << before << " bytes before, " << after << " after";
}

}  // namespace
}  // namespace tarblaze::test
