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
    test::GameCopy game;
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.start());
    // The output runs (silent) while the waves load; then three buffers of music.
    std::vector<int16_t> captured;
    ASSERT_TRUE(test::waitUntil(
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
    test::closeWindow(window);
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
    test::GameCopy game;
    // For the whole run: the game opens its output on a thread of its own, at a moment
    // the test cannot see.
    ScopedWineSoundDriver noDriver("");
    ASSERT_TRUE(game.start());
    const HWND window = game.waitForGameWindow(slowStart);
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
    EXPECT_FALSE(test::fileExists(capturePath())) << "something was played";

    test::closeWindow(window);
    EXPECT_EQ(game.waitForExit(slowStart), std::optional<DWORD>(0));
}

using milliseconds = std::chrono::milliseconds;

// A sound device whose opening blocks until the test lets it answer: the ALSA file
// output on a named pipe, which opens only once a reader opens the pipe. The reader,
// started by listen(), copies what the device plays into a file. Its files lie in the
// test session's folder, whose Unix path holds no colon (ALSA's list separator).
class BlockingDevice {
  public:
    BlockingDevice() {
        const std::string capture = capturePath();
        folder_ = capture.substr(0, capture.rfind('\\') + 1) + "blocking-device-" +
                  std::to_string(GetCurrentProcessId()) + "-" + std::to_string(devicesMade++);
        if (capture.empty() || !CreateDirectoryA(folder_.c_str(), nullptr)) {
            return;
        }
        pipe_ = test::unixPathOf(folder_ + "\\device.pipe");
        const std::string config =
            "pcm.!default { type file slave.pcm \"null\" file \"" + pipe_ + "\" format \"raw\" }\n";
        made_ = !pipe_.empty() && test::writeWholeFile(folder_ + "\\asound.conf", config) &&
                test::runUnixCommand("/usr/bin/mkfifo \"" + pipe_ + "\"") &&
                test::waitUntil(
                    [&] {
                        const std::vector<std::string> names = test::folderEntries(folder_);
                        return std::find(names.begin(), names.end(), "device.pipe") != names.end();
                    },
                    milliseconds(5000));
    }
    ~BlockingDevice() { test::removeFolderTree(folder_); }
    BlockingDevice(const BlockingDevice&) = delete;
    BlockingDevice& operator=(const BlockingDevice&) = delete;

    bool made() const { return made_; }
    // The ALSA configuration for the processes started while this is in the environment.
    std::string alsaConfigPath() const {
        return "/usr/share/alsa/alsa.conf:" + test::unixPathOf(folder_ + "\\asound.conf");
    }
    // Opens the pipe for reading: the device answers, and what it plays goes to a file.
    // The reader gives up after two minutes, so it never outlives the test for long.
    bool listen() {
        return test::runUnixCommand("/bin/sh -c \"exec timeout 120 cat '" + pipe_ + "' > '" +
                                    test::unixPathOf(folder_ + "\\heard.raw") + "' 2>/dev/null\"");
    }
    // Opens the pipe for reading and never reads: once the pipe is full, the device's
    // every write blocks. The marker file appears when the device has opened.
    bool holdUnread() {
        return test::runUnixCommand("/bin/sh -c \"exec 0<'" + pipe_ + "'; : > '" +
                                    test::unixPathOf(folder_ + "\\opened") +
                                    "'; exec timeout 120 sleep 120 >/dev/null 2>&1\"");
    }
    bool opened() const { return test::fileExists(folder_ + "\\opened"); }
    std::vector<int16_t> heard() const {
        const std::string bytes = test::readWholeFile(folder_ + "\\heard.raw").value_or("");
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

  private:
    static inline int devicesMade = 0;
    std::string folder_;
    std::string pipe_;
    bool made_ = false;
};

// Sets an environment variable for the processes started while it lives. A game that
// should see it is started through the Wine loader: a Unix program takes the test's
// environment, where Wine gives a Windows child the one the session started with.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        char old[4096];
        const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        if (length > 0 && length < sizeof old) {
            old_ = std::string(old, length);
        }
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableA(name_, old_ ? old_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

bool picturesDiffer(const test::Picture& a, const test::Picture& b) {
    return !a.pixels.empty() && !b.pixels.empty() && a.pixels != b.pixels;
}

// The game started while its sound device does not answer yet, with its windows up.
class GameAudioWithASlowDevice : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(device.made());
        {
            const ScopedEnvironment alsa("ALSA_CONFIG_PATH", device.alsaConfigPath());
            ASSERT_TRUE(game.startThroughWineLoader());
        }
        window = game.waitForGameWindow(slowStart);
        ASSERT_NE(window, nullptr) << "no game window while the device does not answer";
        ASSERT_NE(game.waitForInfoPanel(slowStart), nullptr);
    }

    BlockingDevice device;
    test::GameCopy game;
    HWND window = nullptr;
};

TEST_F(GameAudioWithASlowDevice, HoldsBackNeitherTheWindowsNorTheGame) {
    // The game plays: the road scrolls under the player's car.
    ASSERT_TRUE(test::waitUntil([&] { return test::bringToFront(window, milliseconds(300)); },
                                milliseconds(3000)));
    const test::Picture first = test::captureClient(window);
    EXPECT_TRUE(test::waitUntil([&] { return picturesDiffer(first, test::captureClient(window)); },
                                milliseconds(3000)));

    // Once the device answers, the music reaches it.
    ASSERT_TRUE(device.listen());
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const std::vector<int16_t> heard = device.heard();
            return std::count_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }) >
                   2 * 4 * static_cast<long>(bufferFrames);
        },
        slowStart))
        << "no music after the device answered";
    EXPECT_TRUE(game.running());
    test::closeWindow(window);
    EXPECT_EQ(game.waitForExit(slowStart), std::optional<DWORD>(0));
}

TEST_F(GameAudioWithASlowDevice, AGameClosedWhileTheDeviceTakesNoMoreDataEndsAndStartsAgain) {
    ASSERT_TRUE(device.holdUnread());
    ASSERT_TRUE(test::waitUntil([&] { return device.opened(); }, slowStart));
    // The pipe holds well under a second of sound: by now every write of the device waits.
    Sleep(2000);
    ASSERT_TRUE(game.running());
    test::closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));

    // The single-instance guard went with the process: the next start plays.
    game.kill();
    ASSERT_TRUE(game.start());
    const HWND again = game.waitForGameWindow(slowStart);
    ASSERT_NE(again, nullptr);
    test::closeWindow(again);
    EXPECT_EQ(game.waitForExit(slowStart), std::optional<DWORD>(0));
}

TEST_F(GameAudioWithASlowDevice, AGameClosedBeforeTheDeviceAnswersEndsAtOnce) {
    test::closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace tarblaze
