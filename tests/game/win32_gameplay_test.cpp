// The real game under Wine, played with real keys and watched in its client area: the
// pictures it draws are recognised by the game's own data files, drawn by the renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/asset_list.h"
#include "app/folders.h"
#include "game/actor.h"
#include "game/sprite.h"
#include "tests/support/win32_game_harness.h"
#include "tests/support/win32_table_registry.h"
#include "video/image.h"
#include "video/renderer.h"

namespace tarblaze::test {
namespace {

using std::chrono::seconds;

// A picture of the game's data folder as the renderer draws it at the top-left corner
// of a FrameBuffer the size of the client area.
class Artwork {
  public:
    Artwork(const GameCopy& game, const char* name, int width, int height) {
        setExeFolder(game.folder());
        setupFrameBuffer(width, height);
        Actor actor;
        loadSprite(actor, name);
        clearFrameBuffer();
        if (actor.image == nullptr) {
            return;  // a missing picture matches nothing
        }
        drawImage(actor.image.get(), 0.0f, 0.0f);
        // Only the picture's own rectangle is kept, so that finding a car in a row
        // keeps up with the game.
        width_ = std::min(actor.image->width, width);
        height_ = std::min(actor.image->height, height);
        for (int row = 0; row < height_; ++row) {
            const uint32_t* line = frameBufferPixels() + row * width;
            pixels_.insert(pixels_.end(), line, line + width_);
        }
    }

    // Of the picture's visible pixels inside the capture, the share the capture shows
    // with the picture's corner at (x, y).
    double matchIn(const Picture& capture, int x, int y) const {
        int visible = 0;
        int equal = 0;
        for (int row = 0; row + y < capture.height && row < height_; ++row) {
            for (int column = 0; column + x < capture.width && column < width_; ++column) {
                const uint32_t pixel = pixels_[row * width_ + column];
                if (pixel == backgroundColour) {
                    continue;  // transparent
                }
                ++visible;
                equal += capture.at(column + x, row + y) == pixel ? 1 : 0;
            }
        }
        return visible == 0 ? 0.0 : static_cast<double>(equal) / visible;
    }

    // The column of the player's row where the picture shows best, if it shows.
    std::optional<int> findInRow(const Picture& capture, int y) const {
        std::optional<int> best;
        double bestMatch = 0.8;
        for (int x = 0; x + width_ <= capture.width; ++x) {
            const double match = matchIn(capture, x, y);
            if (match > bestMatch) {
                bestMatch = match;
                best = x;
            }
        }
        return best;
    }

  private:
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

constexpr int playerRow = 420;

bool isShotColour(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) == 0xFF && ((pixel >> 8) & 0xFF) <= 20 && (pixel & 0xFF) <= 30;
}

// The centre and its four neighbours of a shot's disc somewhere in the column above
// the car.
bool showsShotInColumn(const Picture& capture, int column) {
    for (int y = 2; y < playerRow; ++y) {
        if (isShotColour(capture.at(column, y)) && isShotColour(capture.at(column - 1, y)) &&
            isShotColour(capture.at(column + 1, y)) && isShotColour(capture.at(column, y - 1)) &&
            isShotColour(capture.at(column, y + 1))) {
            return true;
        }
    }
    return false;
}

class GameplayTest : public testing::Test {
  protected:
    void SetUp() override {
        test::deleteTableKey();
        ASSERT_TRUE(game.start());
        ASSERT_NE(game.waitForInfoPanel(), nullptr);
        window = game.waitForGameWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(playInFront());
        const Picture first = captureClient(window);
        ASSERT_GT(first.width, 0);
        clientWidth = first.width;
        clientHeight = first.height;
    }
    void TearDown() override {
        if (window != nullptr) {
            closeWindow(window);
            game.waitForExit(milliseconds(5000));
        }
    }

    // The info panel takes the foreground as it opens, a moment after it shows; the
    // game plays only while its window is in front.
    bool playInFront() const {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (bringToFront(window, milliseconds(300))) {
                return true;
            }
        }
        return false;
    }

    Artwork artwork(const char* name) const {
        return Artwork(game, name, clientWidth, clientHeight);
    }
    Picture capture() const { return captureClient(window); }

    GameCopy game;
    HWND window = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
};

TEST_F(GameplayTest, HoldingRightDrivesTheCarRight) {
    const Artwork car = artwork(assets::plyBmp);
    std::optional<int> start;
    ASSERT_TRUE(waitUntil([&] { return (start = car.findInRow(capture(), playerRow)).has_value(); },
                          seconds(5)));
    EXPECT_EQ(*start, 6);

    holdKey(VK_RIGHT, milliseconds(600));
    const std::optional<int> moved = car.findInRow(capture(), playerRow);
    ASSERT_TRUE(moved.has_value());
    EXPECT_GE(*moved, *start + 10);
}

TEST_F(GameplayTest, SpaceFiresAShotUpTheCarsColumn) {
    const Artwork car = artwork(assets::plyBmp);
    std::optional<int> carX;
    ASSERT_TRUE(waitUntil([&] { return (carX = car.findInRow(capture(), playerRow)).has_value(); },
                          seconds(5)));
    ASSERT_FALSE(showsShotInColumn(capture(), *carX + 14));

    holdKey(VK_SPACE, milliseconds(100));
    EXPECT_TRUE(waitUntil([&] { return showsShotInColumn(capture(), *carX + 14); }, seconds(1)));
}

TEST_F(GameplayTest, AltPausesUnderThePausePicture) {
    const Artwork pause = artwork(assets::psBmp);
    const Artwork car = artwork(assets::plyBmp);
    ASSERT_TRUE(
        waitUntil([&] { return car.findInRow(capture(), playerRow).has_value(); }, seconds(5)));
    EXPECT_LT(pause.matchIn(capture(), 0, 0), 0.5);

    keyDown(VK_MENU);
    const bool paused =
        waitUntil([&] { return pause.matchIn(capture(), 0, 0) == 1.0; }, seconds(2));
    const Picture whilePaused = capture();
    pressChord({VK_LEFT});  // Alt is not let go alone, so no menu mode follows
    keyUp(VK_MENU);
    ASSERT_TRUE(paused);
    EXPECT_FALSE(car.findInRow(whilePaused, playerRow).has_value());  // the cars are hidden
}

// Letting go of Alt alone (what a player does after a pause) must resume play too.
TEST_F(GameplayTest, ReleasingAltResumesThePlay) {
    const Artwork pause = artwork(assets::psBmp);
    keyDown(VK_MENU);
    ASSERT_TRUE(waitUntil([&] { return pause.matchIn(capture(), 0, 0) == 1.0; }, seconds(2)));
    keyUp(VK_MENU);
    EXPECT_TRUE(waitUntil([&] { return pause.matchIn(capture(), 0, 0) < 0.5; }, seconds(2)));
}

// Alt and Space together open the window's system menu, as in any window; Esc closes
// it, and with Alt let go the game plays on.
TEST_F(GameplayTest, AltWithSpaceOpensTheSystemMenuAndEscClosesIt) {
    const Artwork pause = artwork("ps.bmp");
    const auto menuShown = [&] {
        for (HWND shown : game.windows()) {
            if (IsWindowVisible(shown) && describeWindow(shown).className == "#32768") {
                return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(menuShown());
    keyDown(VK_MENU);
    ASSERT_TRUE(waitUntil([&] { return pause.matchIn(capture(), 0, 0) == 1.0; }, seconds(2)));
    pressChord({VK_SPACE});
    keyUp(VK_MENU);
    EXPECT_TRUE(waitUntil(menuShown, seconds(2))) << "no system menu";
    holdKey(VK_ESCAPE, milliseconds(50));
    EXPECT_TRUE(waitUntil([&] { return !menuShown(); }, seconds(2))) << "Esc left the menu open";
    EXPECT_TRUE(waitUntil([&] { return pause.matchIn(capture(), 0, 0) < 0.5; }, seconds(2)));
}

// The road scrolls one pixel in every tick, whatever the game's state, and its picture
// has no two rows alike, so the road's place on the screen tells how many ticks have run
// since the game began (modulo 1025, after which the places repeat).
class RoadClock {
  public:
    RoadClock(const GameCopy& game, int width, int height) : width_(width), height_(height) {
        setExeFolder(game.folder());
        setupFrameBuffer(width, height);
        loadSprite(road_, "road.bmp");
        loadSprite(pause_, "ps.bmp");
    }

    // The tick count whose road, under the pause picture, the capture shows best.
    std::optional<int> ticksShownBy(const Picture& capture) const {
        std::optional<int> best;
        int bestEqual = 0;
        int first = -512;  // the pieces' places after newGame
        int second = 0;
        for (int tick = 0; tick < 1025; ++tick) {
            clearFrameBuffer();
            drawImage(road_.image.get(), 0.0f, static_cast<float>(first));
            drawImage(road_.image.get(), 0.0f, static_cast<float>(second));
            drawImage(pause_.image.get(), 0.0f, 0.0f);
            int equal = 0;
            for (int y = 0; y < height_; y += 4) {
                for (int x = 0; x < width_; x += 2) {
                    equal += capture.at(x, y) == (frameBufferPixels()[y * width_ + x] & 0xFFFFFF);
                }
            }
            if (equal > bestEqual) {
                bestEqual = equal;
                best = tick;
            }
            // scrollRoad: both pieces down a pixel, the second wrapping first.
            second = second + 1 > 512 ? -512 : second + 1;
            first = first + 1 > 512 ? -512 : first + 1;
        }
        return bestEqual * 10 > (height_ / 4) * (width_ / 2) * 9 ? best : std::nullopt;
    }

  private:
    int width_;
    int height_;
    Actor road_;
    Actor pause_;
};

// The tick timer runs at 30 ms at the start of a game: about 33 ticks a second, counted
// on the road of a game paused under the panel. Wine's timers and a loaded machine
// allow some slack, not a different period.
TEST_F(GameplayTest, TheGameTicksAboutThirtyThreeTimesASecondAtTheStart) {
    const HWND panel = game.waitForInfoPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(bringToFront(panel));
    const RoadClock clock(game, clientWidth, clientHeight);
    const Artwork pause = artwork("ps.bmp");
    ASSERT_TRUE(waitUntil([&] { return pause.matchIn(capture(), 0, 0) == 1.0; }, seconds(2)));

    const Picture firstFrame = capture();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(milliseconds(3000));
    const Picture secondFrame = capture();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::optional<int> first = clock.ticksShownBy(firstFrame);
    const std::optional<int> second = clock.ticksShownBy(secondFrame);
    ASSERT_TRUE(first && second) << "the road is not where a tick puts it";
    const double perSecond = ((*second - *first + 1025) % 1025) / elapsed;
    EXPECT_GT(perSecond, 25.0);
    EXPECT_LT(perSecond, 40.0);
}

// A player who never fires, driving from side to side, loses every life to the
// enemies' shots and rams within a minute or so (standing still can take minutes),
// and the game-over picture then stays over the scrolling road.
TEST_F(GameplayTest, PlayerWhoNeverFiresEndsUnderTheGameOverPicture) {
    const Artwork gameOver = artwork(assets::govrBmp);
    EXPECT_LT(gameOver.matchIn(capture(), 0, 0), 0.5);
    const auto showsGameOver = [&] { return gameOver.matchIn(capture(), 0, 0) > 0.6; };
    bool ended = false;
    for (int pass = 0; pass < 45 && !ended; ++pass) {
        const WORD key = pass % 2 == 0 ? VK_RIGHT : VK_LEFT;
        keyDown(key);
        ended = waitUntil(showsGameOver, milliseconds(3300));  // one crossing of the road
        keyUp(key);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(waitUntilSteady(showsGameOver, milliseconds(1000), seconds(3)));
}

// The lowest enemy car on the road ahead of the player: the left end of the lowest
// row, between the verges, with a run of brightly coloured pixels (the cars are red,
// green and purple; the road is grey and white).
struct Target {
    int left = 0;
    int bottom = 0;
};

bool isCarColour(uint32_t pixel) {
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return std::max({red, green, blue}) - std::min({red, green, blue}) > 80;
}

std::optional<Target> lowestEnemy(const Picture& capture, int fromRow, int toRow) {
    for (int y = toRow; y >= fromRow; --y) {
        int run = 0;
        for (int x = 10; x < capture.width - 10; ++x) {
            run = isCarColour(capture.at(x, y)) ? run + 1 : 0;
            if (run == 6) {
                return Target{x - 5, y};
            }
        }
    }
    return std::nullopt;
}

std::string panelText(HWND panel, int control) {
    char text[32] = {};
    GetDlgItemTextA(panel, control, text, sizeof text);
    return text;
}
std::string panelScore(HWND panel) {
    return panelText(panel, 1006);
}
std::string panelLives(HWND panel) {
    return panelText(panel, 1005);
}

// The name entry dialog (it holds the name box 1302) among the game's windows.
HWND nameEntry(GameCopy& game) {
    for (HWND window : game.windows()) {
        if (IsWindowVisible(window) && GetDlgItem(window, 1302) != nullptr) {
            return window;
        }
    }
    return nullptr;
}

// Shoots an enemy down by aiming from the screen (a game lost before that is started
// anew from the panel's menu), then lets the enemies end the game: the record asks for
// a name over the game-over picture, and is stored under it.
TEST_F(GameplayTest, ARecordAsksForTheNameOverTheEndPictureAndIsStored) {
    const Artwork car = artwork(assets::plyBmp);
    const Artwork gameOver = artwork(assets::govrBmp);
    const HWND panel = game.waitForInfoPanel();
    ASSERT_NE(panel, nullptr);

    // An enemy that sees the shot in its column sidesteps to the left, so the shot
    // goes up near its left edge while it is close enough to be reached in time.
    WORD held = 0;
    const auto hold = [&](WORD key) {
        if (held != key) {
            if (held != 0) {
                keyUp(held);
            }
            if (key != 0) {
                keyDown(key);
            }
            held = key;
        }
    };
    int games = 1;
    int framesSeen = 0;
    const bool scored = waitUntil(
        [&] {
            if (panelLives(panel) == "0") {
                ++games;
                hold(0);
                PostMessageA(panel, WM_COMMAND, MAKEWPARAM(10003, 0), 0);  // New Game
                waitUntil([&] { return panelLives(panel) != "0"; }, seconds(2));
            }
            if (GetForegroundWindow() != window) {
                bringToFront(window);  // the game pauses while another window is in front
            }
            const Picture frame = capture();
            ++framesSeen;
            const std::optional<int> carX = car.findInRow(frame, playerRow);
            const std::optional<Target> enemy = lowestEnemy(frame, 150, playerRow - 30);
            if (carX && enemy) {
                const int aim = enemy->left + 3 - 14;
                if (*carX < aim - 1) {
                    hold(VK_RIGHT);
                } else if (*carX > aim + 1) {
                    hold(VK_LEFT);
                } else {
                    hold(enemy->bottom > 250 ? VK_SPACE : 0);
                }
            }
            return panelScore(panel) != "0";
        },
        seconds(180));
    hold(0);
    ASSERT_TRUE(scored) << "no enemy shot down in " << games << " games, " << framesSeen
                        << " frames looked at";
    const std::string score = panelScore(panel);

    // Driving across the road without firing, the player soon loses every life.
    HWND entry = nullptr;
    for (int pass = 0; pass < 45 && entry == nullptr; ++pass) {
        const WORD key = pass % 2 == 0 ? VK_RIGHT : VK_LEFT;
        keyDown(key);
        waitUntil([&] { return (entry = nameEntry(game)) != nullptr; }, milliseconds(3300));
        keyUp(key);
    }
    ASSERT_NE(entry, nullptr) << "no name entry after the game";
    EXPECT_TRUE(waitUntilSteady([&] { return gameOver.matchIn(capture(), 0, 0) > 0.6; },
                                milliseconds(500), seconds(3)))
        << "the game window does not show the end picture behind the name entry";

    SetDlgItemTextA(entry, 1302, "ACE");
    PostMessageA(entry, WM_COMMAND, MAKEWPARAM(1303, 0), 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(entry); }, seconds(3)));
    const std::string padded = std::string(score.size() < 4 ? 4 - score.size() : 0, '0') + score;
    EXPECT_EQ(test::storedText("V1"), std::optional<std::string>(padded + " -->ACE"));
    EXPECT_EQ(test::storedText(""), std::optional<std::string>("1"));
}

// A key held as a keyboard holds it: pressed again every 33 ms until it is let go.
class RepeatingKey {
  public:
    explicit RepeatingKey(WORD key)
        : key_(key), thread_([this] {
              while (!released_) {
                  keyDown(key_);
                  std::this_thread::sleep_for(milliseconds(33));
              }
              keyUp(key_);
          }) {}
    ~RepeatingKey() { release(); }
    RepeatingKey(const RepeatingKey&) = delete;
    RepeatingKey& operator=(const RepeatingKey&) = delete;

    void release() {
        released_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    WORD key_;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

void typeLetters(const char* letters) {
    for (const char* letter = letters; *letter != '\0'; ++letter) {
        holdKey(static_cast<WORD>(*letter), milliseconds(40));
        std::this_thread::sleep_for(milliseconds(40));
    }
}

// A player who fires all the time, driving from side to side, shoots an enemy down
// now and then and loses every life within a minute or so; a game lost without a kill
// is started anew. Space is still held when the name entry opens, and stays held a
// moment: it must not type. New Game chosen while the entry is open waits for it, even
// when another program then activates the game window, so that no game plays under the
// entry: the record goes under the name typed, with the old score, after the earlier
// record, and only then does the new game start.
TEST_F(GameplayTest, ANameTypedAfterPlayingWithSpaceHeldIsStoredAsTypedAndNewGameWaitsForIt) {
    const Artwork gameOver = artwork(assets::govrBmp);
    const HWND panel = game.waitForInfoPanel();
    ASSERT_NE(panel, nullptr);
    test::storeText("", "1");
    test::storeText("V1", "0000 -->OLD");
    HWND entry = nullptr;
    {
        RepeatingKey fire(VK_SPACE);
        for (int pass = 0; pass < 45 && entry == nullptr; ++pass) {
            if (panelLives(panel) == "0" && panelScore(panel) == "0" &&
                !waitUntil([&] { return nameEntry(game) != nullptr; }, milliseconds(500))) {
                PostMessageA(panel, WM_COMMAND, MAKEWPARAM(10003, 0), 0);  // New Game
                waitUntil([&] { return panelLives(panel) != "0"; }, seconds(2));
            }
            if (GetForegroundWindow() != window && nameEntry(game) == nullptr) {
                bringToFront(window);  // the game pauses while another window is in front
            }
            const WORD key = pass % 2 == 0 ? VK_RIGHT : VK_LEFT;
            keyDown(key);
            waitUntil([&] { return (entry = nameEntry(game)) != nullptr; }, milliseconds(3300));
            keyUp(key);
        }
        ASSERT_NE(entry, nullptr) << "no name entry after the game";
        ASSERT_TRUE(bringToFront(entry));
        std::this_thread::sleep_for(milliseconds(500));  // the repeats reach the name box
    }
    const std::string score = panelScore(panel);
    ASSERT_NE(score, "0");

    PostMessageA(panel, WM_COMMAND, MAKEWPARAM(10003, 0), 0);  // New Game
    SetForegroundWindow(window);  // as another program may, while the entry is open
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_TRUE(IsWindow(entry));
    EXPECT_EQ(panelLives(panel), "0") << "the new game started under the name entry";
    EXPECT_GT(gameOver.matchIn(capture(), 0, 0), 0.6);

    ASSERT_TRUE(bringToFront(entry));
    typeLetters("ACE");
    EXPECT_TRUE(waitUntil([&] { return panelText(entry, 1302) == "ace"; }, seconds(2)))
        << "the name box holds \"" << panelText(entry, 1302) << '"';
    PostMessageA(entry, WM_COMMAND, MAKEWPARAM(1303, 0), 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(entry); }, seconds(3)));
    const std::string padded = std::string(score.size() < 4 ? 4 - score.size() : 0, '0') + score;
    EXPECT_EQ(test::storedText("V1"), std::optional<std::string>("0000 -->OLD"));
    EXPECT_EQ(test::storedText("V2"), std::optional<std::string>(padded + " -->ace"));
    EXPECT_EQ(test::storedText(""), std::optional<std::string>("2"));
    EXPECT_TRUE(waitUntil([&] { return panelLives(panel) == "3"; }, seconds(3)));
    ASSERT_TRUE(playInFront());
    EXPECT_TRUE(waitUntil([&] { return panelScore(panel) == "0"; }, seconds(3)));
    EXPECT_LT(gameOver.matchIn(capture(), 0, 0), 0.5);
}

}  // namespace
}  // namespace tarblaze::test
