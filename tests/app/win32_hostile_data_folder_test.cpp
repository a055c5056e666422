// A data folder the game cannot write, played in: a file in its place, or data files
// that the user has damaged and another program holds open for reading only, so that
// the game can neither delete nor rewrite them. The game starts, plays and ends as
// usual; its missing and damaged pictures draw nothing and its sounds stay silent.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/asset_list.h"
#include "tests/audio/win32_capture.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze::test {
namespace {

// The player's shot is the only thing drawn without a picture: a red disc of a new
// shade every tick. The enemies' shots are black.
bool isPlayerShot(uint32_t pixel) {
    return (pixel >> 16) == 0xFF && (pixel >> 8 & 0xFF) <= 20 && (pixel & 0xFF) <= 30;
}

bool showsNoPicture(const Picture& picture) {
    return !picture.pixels.empty() &&
           std::all_of(picture.pixels.begin(), picture.pixels.end(),
                       [](uint32_t pixel) { return pixel == 0 || isPlayerShot(pixel); });
}

bool allSilent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

// Plays for a while with Space held, so that the player fires over and over, and
// checks every few ticks that no picture reaches the screen.
void playFiring(GameCopy& game, HWND window) {
    ASSERT_TRUE(
        waitUntil([&] { return bringToFront(window, milliseconds(300)); }, milliseconds(3000)));
    keyDown(VK_SPACE);
    for (int look = 0; look < 10; ++look) {
        std::this_thread::sleep_for(milliseconds(150));
        EXPECT_TRUE(showsNoPicture(captureClient(window))) << "look " << look;
    }
    keyUp(VK_SPACE);
    EXPECT_TRUE(game.running());
}

void endGame(GameCopy& game, HWND window) {
    closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
}

TEST(HostileDataFolder, AFileInItsPlaceLeavesTheGameWithoutPicturesOrSound) {
    GameCopy game;
    ASSERT_TRUE(writeWholeFile(game.dataFolder(), "not a folder"));
    DeleteFileA(capturePath().c_str());
    ASSERT_TRUE(game.start());
    const HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(game.waitForInfoPanel(), nullptr);
    playFiring(game, window);
    // Without its plug-in the mixer never opens the device.
    EXPECT_TRUE(allSilent(readCapture()));
    endGame(game, window);
    EXPECT_EQ(readWholeFile(game.dataFolder()), std::optional<std::string>("not a folder"));
}

using Damage = std::function<void(std::string&)>;

Damage cutTo(size_t size) {
    return [size](std::string& bytes) { bytes.resize(std::min(bytes.size(), size)); };
}

Damage put16(size_t offset, uint16_t value) {
    return [=](std::string& bytes) {
        bytes.at(offset) = static_cast<char>(value);
        bytes.at(offset + 1) = static_cast<char>(value >> 8);
    };
}

struct DamagedFile {
    const char* name;
    Damage damage;
};

// Every picture and sound, each broken in its own way; the plug-in stays whole.
const DamagedFile damagedFiles[] = {
    {assets::roadBmp, put16(0, 'B' | 'A' << 8)},    // not a bitmap
    {assets::plyBmp, cutTo(54)},                    // headers only
    {assets::en0Bmp, put16(28, 8)},                 // 8 bits a pixel
    {assets::en1Bmp, put16(30, 1)},                 // compressed
    {assets::en2Bmp, put16(26, 2)},                 // two planes
    {assets::hpackBmp, cutTo(20)},                  // no size
    {assets::deadBmp, put16(20, 0x8000)},           // negative width
    {assets::d0Bmp, cutTo(0)},                      // empty
    {assets::d1Bmp, put16(14, 12)},                 // another header
    {assets::d2Bmp, put16(24, 0x7FFF)},             // huge height
    {assets::govrBmp, put16(12, 0xFFFF)},           // pixels past the end
    {assets::govrWBmp, cutTo(54)},                  // headers only
    {assets::psBmp, put16(0, 0)},                   // not a bitmap
    {assets::musicWav, put16(20, 3)},               // floating point
    {assets::crashWav, put16(22, 0)},               // no channels
    {assets::explodeWav, put16(34, 8)},             // 8 bits
    {assets::fireWav, cutTo(44)},                   // headers only
    {assets::fire2Wav, put16(36, 'x' | 'x' << 8)},  // no data chunk
};

// Holds every damaged file open for reading only, as a viewer or a virus scanner
// might: the game can neither delete nor rewrite them, only read them.
class ReadOnlyHold {
  public:
    explicit ReadOnlyHold(const std::string& folder) {
        for (const DamagedFile& file : damagedFiles) {
            handles_.push_back(CreateFileA((folder + "\\" + file.name).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        }
    }
    ~ReadOnlyHold() {
        for (HANDLE handle : handles_) {
            CloseHandle(handle);
        }
    }
    ReadOnlyHold(const ReadOnlyHold&) = delete;
    ReadOnlyHold& operator=(const ReadOnlyHold&) = delete;

    bool holdsAll() const {
        return std::none_of(handles_.begin(), handles_.end(),
                            [](HANDLE handle) { return handle == INVALID_HANDLE_VALUE; });
    }

  private:
    std::vector<HANDLE> handles_;
};

TEST(HostileDataFolder, DamagedFilesItCannotReplaceDrawNothingAndPlaySilence) {
    GameCopy game;
    // A first start writes the data folder; then the user damages the files in it.
    ASSERT_TRUE(game.start());
    HWND window = game.waitForGameWindow();
    ASSERT_NE(window, nullptr);
    endGame(game, window);
    std::vector<std::string> damaged;
    for (const DamagedFile& file : damagedFiles) {
        const std::string path = game.dataFolder() + "\\" + file.name;
        std::optional<std::string> bytes = readWholeFile(path);
        ASSERT_TRUE(bytes) << file.name;
        file.damage(*bytes);
        ASSERT_TRUE(writeWholeFile(path, *bytes)) << file.name;
        damaged.push_back(*bytes);
    }

    {
        const ReadOnlyHold hold(game.dataFolder());
        ASSERT_TRUE(hold.holdsAll());
        ASSERT_TRUE(game.start());
        window = game.waitForGameWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(game.waitForInfoPanel(), nullptr);
        playFiring(game, window);
        // The device opened and ran all along, but every wave was refused.
        const std::vector<int16_t> heard = readCapture();
        EXPECT_FALSE(heard.empty());
        EXPECT_TRUE(allSilent(heard));
        endGame(game, window);
    }
    for (size_t i = 0; i < std::size(damagedFiles); ++i) {
        EXPECT_EQ(readWholeFile(game.dataFolder() + "\\" + damagedFiles[i].name), damaged[i])
            << damagedFiles[i].name;
    }
}

}  // namespace
}  // namespace tarblaze::test
