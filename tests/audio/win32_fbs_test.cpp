// The mixer's entry points and the game's sounds, linked in as in the game, with the
// real plug-in, the shipped waves and the wave-out device that the test session
// captures to a file. The mixer is process-wide, as in the game: the suite starts
// the sound once.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/folders.h"
#include "audio/fbs.h"
#include "audio/game_sound.h"
#include "audio/mixer.h"
#include "audio/wave_file.h"
#include "tests/audio/win32_capture.h"
#include "tests/support/wave_bytes.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

using test::waveBytes;

constexpr size_t bufferFrames = 2048;
constexpr OutputFormat deviceFormat{48000, 2};

// The test's folder, with a trailing backslash: the plug-in lies beside the test and
// the shipped waves in "sounds".
std::string testFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.rfind('\\') + 1);
}

size_t capturedFrames() {
    return readCapture().size() / 2;
}

// Polls without a time goal: the captured device plays faster than real time.
bool waitForCapturedFrames(size_t frames) {
    for (int i = 0; i < 3000 && capturedFrames() < frames; ++i) {
        Sleep(10);
    }
    return capturedFrames() >= frames;
}

// The start runs on a thread of its own; the tests read the device and call the mixer
// once it is done, when the device has opened and emptied its capture file.
bool startSoundAndWait() {
    startSound();
    for (int i = 0; i < 3000 && !soundStarted(); ++i) {
        Sleep(10);
    }
    return soundStarted();
}

class GameSound : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pluginFolder = testFolder();
        soundFolder = testFolder() + "sounds\\";
        ASSERT_TRUE(startSoundAndWait());
    }
};

// An effect as the game must play it: its file and its speed (once, full volume,
// centred).
struct Effect {
    const char* file;
    float speed;
};

// What the game should send: the endless music of that folder from its first frame on,
// the output's first buffers silent until the music starts, and the effect from one
// buffer on.
std::vector<int16_t> expectedStream(const std::string& sounds, size_t silentBuffers,
                                    std::optional<size_t> effectBuffer, const Effect& effect,
                                    size_t frames) {
    Mixer mixer(2);
    int32_t music = mixer.addWave(loadWaveFile((sounds + "music.wav").c_str(), deviceFormat));
    int32_t sound = effectBuffer
                        ? mixer.addWave(loadWaveFile((sounds + effect.file).c_str(), deviceFormat))
                        : -1;
    std::vector<int16_t> stream(2 * frames);
    for (size_t buffer = 0; buffer * bufferFrames < frames; ++buffer) {
        if (buffer == silentBuffers) {
            mixer.play(music, -1, 1.0f, 1.0f, 0.0f, nullptr);
        }
        if (buffer == effectBuffer) {
            mixer.play(sound, 1, effect.speed, 1.0f, 0.0f, nullptr);
        }
        size_t part = std::min(bufferFrames, frames - buffer * bufferFrames);
        mixer.mix(stream.data() + 2 * buffer * bufferFrames, part);
    }
    return stream;
}

// The first frame in which the two streams differ, if any.
std::optional<size_t> firstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b,
                                      size_t frames) {
    for (size_t i = 0; i < 2 * frames; ++i) {
        if (a[i] != b[i]) {
            return i / 2;
        }
    }
    return std::nullopt;
}

// The number of buffers the output played before the music started: silent ones, the
// last of them at or before the first sound heard, after which the music's first
// buffers follow.
std::optional<size_t> silentBuffersBeforeMusic(const std::vector<int16_t>& captured,
                                               const std::string& sounds) {
    size_t firstSound = 0;
    while (firstSound < captured.size() && captured[firstSound] == 0) {
        ++firstSound;
    }
    for (size_t silent = firstSound / 2 / bufferFrames + 1; silent-- > 0;) {
        size_t frames = std::min(captured.size() / 2, (silent + 3) * bufferFrames);
        if (!firstDifference(captured, expectedStream(sounds, silent, std::nullopt, {}, frames),
                             frames)) {
            return silent;
        }
    }
    return std::nullopt;
}

struct EffectCase {
    const char* name;
    tarblaze::GameSound sound;
    Effect effect;
};

void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.name;
}

class GameEffect : public GameSound, public testing::WithParamInterface<EffectCase> {};

TEST_P(GameEffect, IsHeardLayeredOverTheMusic) {
    const Effect& effect = GetParam().effect;
    ASSERT_TRUE(waitForCapturedFrames(20 * bufferFrames));
    size_t beforeEffect = capturedFrames();
    playEffect(GetParam().sound);
    ASSERT_TRUE(waitForCapturedFrames(beforeEffect + 2 * deviceFormat.rate));

    const std::string sounds = soundFolder;
    std::vector<int16_t> captured = readCapture();
    size_t frames = captured.size() / 2;
    std::optional<size_t> silent = silentBuffersBeforeMusic(captured, sounds);
    ASSERT_TRUE(silent.has_value()) << "the music does not start at a buffer";

    // Up to the effect, the capture is the music alone, from its first frame.
    std::optional<size_t> heard = firstDifference(
        captured, expectedStream(sounds, *silent, std::nullopt, {}, frames), frames);
    ASSERT_TRUE(heard.has_value()) << "the effect was not heard";
    ASSERT_GE(*heard, beforeEffect) << "heard before it was played";

    // From a buffer at or just before that frame on, it is the music plus the effect's
    // wave at its speed, clipped at the 16-bit limits.
    std::optional<size_t> layeredFrom;
    for (size_t buffer = *heard / bufferFrames + 1; buffer-- > 0 && !layeredFrom;) {
        if (!firstDifference(captured, expectedStream(sounds, *silent, buffer, effect, frames),
                             frames)) {
            layeredFrom = buffer;
        }
        if (*heard - buffer * bufferFrames > deviceFormat.rate) {
            break;
        }
    }
    EXPECT_TRUE(layeredFrom.has_value())
        << "the capture departs from the music at frame " << *heard << " but is not music plus "
        << effect.file << " at speed " << effect.speed;
}

INSTANTIATE_TEST_SUITE_P(
    GameSound, GameEffect,
    testing::Values(EffectCase{"Fire", tarblaze::GameSound::fire, {"fire.wav", 1.8f}},
                    EffectCase{"Fire2", tarblaze::GameSound::fire2, {"fire2.wav", 1.8f}},
                    EffectCase{"Crash", tarblaze::GameSound::crash, {"crash.wav", 1.8f}},
                    EffectCase{"Explode", tarblaze::GameSound::explode, {"explode.wav", 1.9f}}),
    [](const auto& named) { return std::string(named.param.name); });

// A music of half a second in place of the shipped one, so that its loops show soon.
class ShortMusic : public testing::Test {
  protected:
    static constexpr size_t musicFrames = 11025;  // at 22050 Hz: 24000 frames at 48000

    static void SetUpTestSuite() {
        const std::string sounds = testFolder() + "short-music\\";
        CreateDirectoryA(sounds.c_str(), nullptr);
        std::vector<int16_t> saw(musicFrames);
        for (size_t i = 0; i < saw.size(); ++i) {
            saw[i] = static_cast<int16_t>(1000 + i * 37 % 20000);
        }
        ASSERT_TRUE(
            test::writeWholeFile(sounds + assets::musicWav, waveBytes({.rate = 22050}, saw)));
        pluginFolder = testFolder();
        soundFolder = sounds;
        ASSERT_TRUE(startSoundAndWait());
    }
};

TEST_F(ShortMusic, StartsAgainAtItsEndWithoutLimit) {
    constexpr size_t musicOut = 24000;
    ASSERT_TRUE(waitForCapturedFrames(20 * bufferFrames + 5 * musicOut));
    const std::string sounds = soundFolder;
    std::vector<int16_t> captured = readCapture();
    size_t frames = captured.size() / 2;
    std::optional<size_t> silent = silentBuffersBeforeMusic(captured, sounds);
    ASSERT_TRUE(silent.has_value()) << "the music does not start at a buffer";
    ASSERT_GE(frames, *silent * bufferFrames + 4 * musicOut);
    EXPECT_EQ(firstDifference(captured, expectedStream(sounds, *silent, std::nullopt, {}, frames),
                              frames),
              std::nullopt)
        << "the music's first pass ends at frame " << *silent * bufferFrames + musicOut;
}

TEST_F(GameSound, LoadsTakeTheNextHandleAndRefuseWhatIsNotPcm) {
    std::string folder = testFolder();
    std::string floating = folder + "floating.wav";
    ASSERT_TRUE(
        test::writeWholeFile(floating, waveBytes({.tag = 3, .rate = 22050}, {1000, 2000, 3000})));
    std::string good = folder + "good.wav";
    ASSERT_TRUE(test::writeWholeFile(good, waveBytes({.rate = 22050}, {1000, 2000, 3000})));

    // startSound took handles 0 to 4.
    int32_t handle = 123;
    EXPECT_FALSE(FBS_LOAD_WAVFILE(floating.c_str(), &handle));
    EXPECT_EQ(handle, -1);
    EXPECT_FALSE(FBS_LOAD_WAVFILE((folder + "missing.wav").c_str(), &handle));
    EXPECT_EQ(handle, -1);
    EXPECT_TRUE(FBS_LOAD_WAVFILE(good.c_str(), &handle));
    EXPECT_EQ(handle, 5);
    EXPECT_FALSE(FBS_PLAY_WAVE(-1, 1, 1.0f, 1.0f, 0.0f, nullptr));
    EXPECT_FALSE(FBS_PLAY_WAVE(6, 1, 1.0f, 1.0f, 0.0f, nullptr));
    EXPECT_TRUE(FBS_PLAY_WAVE(5, 1, 1.0f, 1.0f, 0.0f, nullptr));
    DeleteFileA(floating.c_str());
    DeleteFileA(good.c_str());
}

TEST_F(GameSound, ARunningOutputKeepsRunning) {
    EXPECT_FALSE(FBS_START()) << "already running";
    EXPECT_FALSE(FBS_INIT(48000, 2, 3, 2048, -1)) << "already initialised";
    size_t frames = capturedFrames();
    EXPECT_TRUE(waitForCapturedFrames(frames + 10 * bufferFrames));
}

struct NoOutputCase {
    const char* name;
    const char* pluginBytes;  // written as plug-mm.dll into an empty folder; null: none
};

class WithoutOutput : public testing::TestWithParam<NoOutputCase> {};

// Each case needs a mixer that has never been set up: it runs in a process of its own.
TEST_P(WithoutOutput, EveryCallFailsQuietly) {
    std::string folder = testFolder() + "no-output-" + GetParam().name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    if (GetParam().pluginBytes != nullptr) {
        ASSERT_TRUE(test::writeWholeFile(folder + assets::plugMmDll, GetParam().pluginBytes));
    }
    std::string music = testFolder() + "sounds\\" + assets::musicWav;
    EXPECT_EXIT(
        {
            FBS_SET_PLUGPATH(folder.c_str());
            int32_t init = FBS_INIT(48000, 2, 3, 2048, -1);
            int32_t handle = 0;
            int32_t loaded = FBS_LOAD_WAVFILE(music.c_str(), &handle);
            int32_t played = FBS_PLAY_WAVE(0, -1, 1.0f, 1.0f, 0.0f, nullptr);
            int32_t started = FBS_START();
            std::fprintf(stderr, "init %d load %d handle %d play %d start %d\n", init, loaded,
                         handle, played, started);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "init 0 load 0 handle -1 play 0 start 0");
    DeleteFileA((folder + "plug-mm.dll").c_str());
    RemoveDirectoryA(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(GameSound, WithoutOutput,
                         testing::Values(NoOutputCase{"NoPlugin", nullptr},
                                         NoOutputCase{"DamagedPlugin", "MZ not a library"}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace tarblaze
