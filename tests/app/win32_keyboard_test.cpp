// Real key presses reach the game only while its window is the active one, and Alt
// held pauses it: seen in where, and whether, the player's car is drawn.

#include <gtest/gtest.h>

#include <span>

#include "app/asset_list.h"
#include "tests/support/bitmap_reading.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

constexpr int playerStartX = 6;
constexpr int playerY = 420;
constexpr uint32_t transparent = 0xFF00FF;

// The car as the game wrote it into its data folder.
Picture readCarPicture(const std::string& path) {
    Picture car;
    const std::optional<std::string> file = readWholeFile(path);
    if (!file) {
        return car;
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()),
                                         file->size());
    const BmpHeader header = readBmpHeader(bytes);
    if (!header.fitsIn(bytes)) {
        return car;
    }
    car.width = header.width;
    car.height = header.height;
    for (int y = 0; y < car.height; ++y) {
        for (int x = 0; x < car.width; ++x) {
            car.pixels.push_back(bmpColour(bytes, header, x, y));
        }
    }
    return car;
}

bool carShownAt(const Picture& screen, const Picture& car, int left) {
    for (int y = 0; y < car.height; ++y) {
        for (int x = 0; x < car.width; ++x) {
            uint32_t pixel = car.at(x, y);
            if (pixel != transparent && screen.at(left + x, playerY + y) != pixel) {
                return false;
            }
        }
    }
    return true;
}

// The car's left edge on the screen, if it is drawn on its row.
std::optional<int> carPosition(HWND window, const Picture& car) {
    Picture screen = captureClient(window);
    if (screen.width < car.width || screen.height < playerY + car.height) {
        return std::nullopt;
    }
    for (int left = 0; left + car.width <= screen.width; ++left) {
        if (carShownAt(screen, car, left)) {
            return left;
        }
    }
    return std::nullopt;
}

// Readings must agree for this long: a capture can catch a picture half painted.
constexpr milliseconds steady(300);
constexpr milliseconds patience(4000);

TEST(Keyboard, SteersOnlyTheActiveGameAndAltHeldPausesIt) {
    GameCopy game;
    ASSERT_TRUE(game.start());
    HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);
    Picture car = readCarPicture(game.dataFolder() + "\\" + assets::plyBmp);
    ASSERT_GT(car.width, 0);
    auto roadWithoutCar = [&] {
        Picture screen = captureClient(window);
        return !screen.pixels.empty() && screen.at(screen.width / 2, playerY) != 0x000000 &&
               !carPosition(window, car);
    };

    // The panel opens active: the game waits, paused, its road on but no car.
    ASSERT_NE(game.waitForInfoPanel(), nullptr);
    EXPECT_TRUE(waitUntilSteady(roadWithoutCar, steady, patience));

    ASSERT_TRUE(bringToFront(window));
    EXPECT_TRUE(waitUntil([&] { return carPosition(window, car) == playerStartX; }, patience));

    holdKey(VK_RIGHT, milliseconds(300));
    // Where the car comes to rest once the release has reached the game.
    std::optional<int> steered;
    EXPECT_TRUE(waitUntilSteady(
        [&] {
            std::optional<int> now = carPosition(window, car);
            bool resting = now > playerStartX && now == steered;
            steered = now;
            return resting;
        },
        steady, patience));

    keyDown(VK_MENU);
    EXPECT_TRUE(waitUntilSteady(roadWithoutCar, steady, patience));
    keyUp(VK_MENU);
    EXPECT_TRUE(
        waitUntilSteady([&] { return carPosition(window, car) == steered; }, steady, patience));
}

}  // namespace
}  // namespace tarblaze::test
