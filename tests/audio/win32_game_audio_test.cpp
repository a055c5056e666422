// The running game's sound, as the wave-out device receives it (captured to a file by
// the test session), and the game without any device.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "audio/wave_file.h"
#include "tests/audio/win32_capture.h"
#include "tests/support/win32_game_harness.h"

namespace tarblaze {
namespace {

using namespace std::chrono_literals;

constexpr size_t bufferFrames = 2048;
// Generous: a loaded machine can take many seconds to start a Wine process.
constexpr std::chrono::milliseconds slowStart = 30s;

// Index of the first sample that is not silent, or the sample count.
size_t firstSound(const std::vector<int16_t>& samples) {
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0) {
        ++i;
    }
    return i;
}

TEST(GameAudio, TheMusicReachesTheDeviceRightAfterTheStart) {
    DeleteFileA(capturePath().c_str());
    harness::GameCopy game;
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.start());
    // The output runs (silent) while the waves load; then three buffers of music.
    std::vector<int16_t> captured;
    ASSERT_TRUE(harness::waitUntil(
        [&] {
            captured = readCapture();
            return captured.size() >= firstSound(captured) + 2 * 4 * bufferFrames;
        },
        slowStart))
        << "no music on the device";
    auto heardAfter = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("music on the device %lld ms after the start\n",
                static_cast<long long>(heardAfter.count()));

    std::vector<int16_t> music =
        loadWaveFile((game.dataFolder() + "\\" + assets::musicWav).c_str(), {48000, 2});
    ASSERT_FALSE(music.empty());
    // The music starts from its first frame at the start of a buffer, at or before the
    // first sound heard; its first buffers are mixed before any effect can join it.
    auto musicStartsAt = [&](size_t buffer) {
        auto from = captured.begin() + 2 * buffer * bufferFrames;
        return std::equal(music.begin(), music.begin() + 2 * 3 * bufferFrames, from);
    };
    bool found = false;
    for (size_t buffer = firstSound(captured) / 2 / bufferFrames + 1; buffer-- > 0 && !found;) {
        found = musicStartsAt(buffer);
    }
    EXPECT_TRUE(found) << "what the device got is not the music";

    HWND window = game.waitForGameWindow(slowStart);
    ASSERT_NE(window, nullptr);
    harness::closeWindow(window);
    EXPECT_EQ(game.waitForExit(slowStart), std::optional<DWORD>(0));
}

// Wine's choice of sound driver for the processes that start while it lives; ""
// means none, so those processes find no wave-out device at all.
class ScopedWineSoundDriver {
  public:
    explicit ScopedWineSoundDriver(const char* driver) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Drivers", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        char old[256];
        DWORD size = sizeof old;
        DWORD type = 0;
        if (RegQueryValueExA(key_, "Audio", nullptr, &type, reinterpret_cast<BYTE*>(old), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            old_ = std::string(old, strnlen(old, size));
        }
        set(driver);
    }
    ~ScopedWineSoundDriver() {
        if (old_) {
            set(old_->c_str());
        } else {
            RegDeleteValueA(key_, "Audio");
        }
        RegCloseKey(key_);
    }

  private:
    void set(const char* driver) {
        RegSetValueExA(key_, "Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(driver),
                       static_cast<DWORD>(strlen(driver) + 1));
    }

    HKEY key_ = nullptr;
    std::optional<std::string> old_;
};

TEST(GameAudio, WithoutADeviceTheGameRunsSilentlyAndShowsNoMessage) {
    DeleteFileA(capturePath().c_str());
    harness::GameCopy game;
    HWND window = nullptr;
    {
        ScopedWineSoundDriver noDriver("");
        ASSERT_TRUE(game.start());
        // The sound has started (or failed to) before the game window is created.
        window = game.waitForGameWindow(slowStart);
    }
    ASSERT_NE(window, nullptr);
    ASSERT_NE(game.waitForInfoPanel(slowStart), nullptr);
    Sleep(1500);
    EXPECT_TRUE(game.running());
    std::vector<HWND> shown;
    for (HWND w : game.windows()) {
        if (IsWindowVisible(w)) {
            shown.push_back(w);
        }
    }
    EXPECT_EQ(shown.size(), 2u) << "only the game window and the info panel";
    EXPECT_FALSE(harness::fileExists(capturePath())) << "something was played";

    harness::closeWindow(window);
    EXPECT_EQ(game.waitForExit(slowStart), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace tarblaze
