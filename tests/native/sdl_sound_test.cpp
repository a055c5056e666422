// The native game's sound, captured by SDL's disk audio driver, which writes what the
// device is fed into a file: what must sound there is derived from the mixing rules and
// the embedded waves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/asset_table.h"
#include "audio/game_sound.h"
#include "audio/wave_file.h"
#include "game/game_state.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/shown_text.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

constexpr size_t bufferFrames = 2048;

// The embedded wave as the mixer holds it.
std::vector<int16_t> converted(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            return convertWave({row.bytes, row.size}, {48000, 2});
        }
    }
    return {};
}

// What a sound at this speed yields for output frame k: the mixer's 32.32 steps.
int16_t steppedSample(const std::vector<int16_t>& wave, float speed, size_t frame, int channel) {
    const auto step = static_cast<uint64_t>(std::llround(speed * 4294967296.0));
    return wave[((frame * step) >> 32) * 2 + channel];
}

class NativeSound : public NativeGameTest {
  protected:
    void SetUp() override {
        NativeGameTest::SetUp();
        audioDriver = "disk";
        capture_ = (folder.path() / "output.raw").string();
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");  // the driver's own pace: real time
    }

    // The game's loop as main runs it, for that long.
    void playFor(int ms) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
        while (SDL_GetTicks64() < end) {
            runLoopPass();
            SDL_Delay(1);
        }
    }

    // Everything the game fed the device, once it has closed it; what SDL writes before
    // the first buffer, whole buffers of silence, left out.
    std::vector<int16_t> captured() {
        stopNativeGame();
        started = false;
        const std::vector<uint8_t> bytes = test::readWholeFile(capture_);
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        const size_t silent = static_cast<size_t>(
            std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }) -
            samples.begin());
        EXPECT_EQ(silent % (2 * bufferFrames), 0u);
        samples.erase(samples.begin(), samples.begin() + silent);
        return samples;
    }

    const std::string& capturePath() const { return capture_; }

    std::string capture_;
};

// The first frame from which the capture is no longer the music alone.
size_t firstFrameBeyondMusic(const std::vector<int16_t>& out, const std::vector<int16_t>& music) {
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != music[i]) {
            return i / 2;
        }
    }
    return out.size() / 2;
}

// As in the Windows game, where the settings ask for it: the music goes on while paused.
TEST_F(NativeSound, TheMusicPlaysFromItsFirstFrameAndPausingGoesOnPlayingIt) {
    NativeGameOptions options = defaultOptions();
    options.settings.pauseMusic = false;
    start(options);
    pressKey(SDLK_p);
    playFor(500);
    const std::vector<int16_t> out = captured();
    const std::vector<int16_t> music = converted("music.wav");
    ASSERT_GE(out.size(), 2 * 4 * bufferFrames);
    ASSERT_LT(out.size(), music.size());
    EXPECT_EQ(firstFrameBeyondMusic(out, music), out.size() / 2);
}

// By default the music pauses with the game: silence while paused, then the music on
// from where it was (here its first frame), not from where it would have got to.
TEST_F(NativeSound, PausingTheGameHoldsTheMusicWhereItIs) {
    start();
    pressKey(SDLK_p);
    playFor(500);
    pressKey(SDLK_p);
    playFor(300);
    // The held output's buffers are silent ones; a buffer of music may come before the
    // pause took hold.
    const std::vector<int16_t> captured = this->captured();
    std::vector<int16_t> out;
    for (size_t at = 0; at + 2 * bufferFrames <= captured.size(); at += 2 * bufferFrames) {
        const auto buffer = captured.begin() + static_cast<std::ptrdiff_t>(at);
        if (std::any_of(buffer, buffer + 2 * bufferFrames, [](int16_t v) { return v != 0; })) {
            out.insert(out.end(), buffer, buffer + 2 * bufferFrames);
        }
    }
    const std::vector<int16_t> music = converted("music.wav");
    ASSERT_GE(out.size(), 2 * 2 * bufferFrames);
    EXPECT_EQ(firstFrameBeyondMusic(out, music), out.size() / 2);
    // 300 ms of music and a buffer or two, not the 800 ms of the whole run.
    EXPECT_LT(out.size() / 2, size_t{48000} * 600 / 1000);
}

// A data folder whose music is no wave: the built-in music plays in its place.
TEST_F(NativeSound, ADataFoldersUnusableMusicIsTheBuiltInOne) {
    const std::filesystem::path edited = folder.path() / "edited";
    std::filesystem::create_directories(edited);
    test::writeWholeFile(edited / "music.wav", std::string_view("RIFF, but no wave"));
    NativeGameOptions options = defaultOptions();
    options.dataFolder = edited.string();
    options.settings.pauseMusic = false;  // paused, so that the game adds no sound
    testing::internal::CaptureStderr();
    start(options);
    testing::internal::GetCapturedStderr();
    pressKey(SDLK_p);
    playFor(500);
    const std::vector<int16_t> out = captured();
    const std::vector<int16_t> music = converted("music.wav");
    ASSERT_GE(out.size(), 2 * 4 * bufferFrames);
    EXPECT_EQ(firstFrameBeyondMusic(out, music), out.size() / 2);
}

TEST_F(NativeSound, AShotLayersTheFireSoundAtItsSpeedOverTheMusic) {
    start();
    for (Actor& enemy : enemies) {  // far above the road for good: no other sound
        enemy.y = -1000;
        enemy.stepY = 0;
        enemy.state = ActorState::wrecked;
        enemy.counter = -1000000;
    }
    playFor(150);
    pressKey(SDLK_SPACE);
    while (player.shotActive == 0) {
        runLoopPass();
    }
    releaseKey(SDLK_SPACE);
    playFor(900);  // the fire sound lasts 0.97 s / 1.8
    const std::vector<int16_t> out = captured();
    const std::vector<int16_t> music = converted("music.wav");
    const std::vector<int16_t> fire = converted("fire.wav");

    // The shot's buffer: the fire sound's first frames may be silent themselves.
    const size_t start = firstFrameBeyondMusic(out, music) / bufferFrames * bufferFrames;
    const size_t fireFrames =
        static_cast<size_t>(std::ceil(static_cast<double>(fire.size() / 2) / 1.8));
    ASSERT_GT(out.size() / 2, start + fireFrames + bufferFrames);
    size_t wrong = 0;
    for (size_t k = 0; k < fireFrames; ++k) {
        for (int channel = 0; channel < 2; ++channel) {
            const int32_t sum =
                music[(start + k) * 2 + channel] + steppedSample(fire, 1.8f, k, channel);
            wrong += out[(start + k) * 2 + channel] != std::clamp(sum, -32768, 32767);
        }
    }
    EXPECT_EQ(wrong, 0u);
    // Then the music alone again.
    const size_t after = start + fireFrames + 1;
    EXPECT_TRUE(std::equal(out.begin() + after * 2, out.end(), music.begin() + after * 2));
}

// Each effect alone, the music at 0 % and the effects at 50 %: its own wave, at its own
// speed (the explosion 1.9, the others 1.8), every sample times 0.5 rounded half to even,
// then silence.
TEST_F(NativeSound, EachEffectPlaysItsOwnWaveAtItsSpeedAndTheEffectsVolume) {
    const struct {
        const char* name;
        GameSound effect;
        const char* wave;
        float speed;
    } effects[] = {
        {"fire", GameSound::fire, "fire.wav", 1.8f},
        {"fire2", GameSound::fire2, "fire2.wav", 1.8f},
        {"crash", GameSound::crash, "crash.wav", 1.8f},
        {"explode", GameSound::explode, "explode.wav", 1.9f},
    };
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        NativeGameOptions options = defaultOptions();
        options.settings.musicVolume = 0;
        options.settings.effectsVolume = 50;
        options.settings.pauseMusic = false;
        start(options);
        pressKey(SDLK_p);  // paused: the game itself makes no sound
        playFor(150);
        playEffect(effect.effect);
        const std::vector<int16_t> wave = converted(effect.wave);
        const size_t frames =
            static_cast<size_t>(std::ceil(static_cast<double>(wave.size() / 2) / effect.speed));
        playFor(static_cast<int>(frames * 1000 / 48000) + 300);
        const std::vector<uint8_t> bytes = test::readWholeFile(capturePath());
        stopNativeGame();
        started = false;
        std::vector<int16_t> out(bytes.size() / 2);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        // It starts at a buffer's start; its own first samples may be silent.
        const size_t heard = static_cast<size_t>(
            std::find_if(out.begin(), out.end(), [](int16_t v) { return v != 0; }) - out.begin());
        const size_t start = heard / 2 / bufferFrames * bufferFrames;
        ASSERT_GT(out.size() / 2, start + frames + bufferFrames);
        size_t wrong = 0;
        for (size_t k = 0; k < frames; ++k) {
            for (int channel = 0; channel < 2; ++channel) {
                const float scaled =
                    static_cast<float>(steppedSample(wave, effect.speed, k, channel)) * 0.5f;
                wrong += out[(start + k) * 2 + channel] != std::nearbyint(scaled);
            }
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_TRUE(std::all_of(out.begin() + (start + frames + 1) * 2, out.end(),
                                [](int16_t v) { return v == 0; }));
    }
}

TEST_F(NativeSound, MuteSilencesTheOutputAndTheVolumeKeysScaleTheMusic) {
    NativeGameOptions options = defaultOptions();
    options.settings.pauseMusic = false;  // paused, so that the game adds no sound
    start(options);
    pressKey(SDLK_p);
    playFor(200);
    pressKey(SDLK_MINUS);  // music 90 %
    playFor(300);
    pressKey(SDLK_m);
    playFor(300);
    const std::vector<int16_t> out = captured();
    const std::vector<int16_t> music = converted("music.wav");

    const size_t quieter = firstFrameBeyondMusic(out, music);
    EXPECT_EQ(quieter % bufferFrames, 0u);
    size_t muted = quieter;
    // Each sample times the gain, to the nearest whole number, halves to even.
    while (muted < out.size() / 2 &&
           out[muted * 2] == std::nearbyint(static_cast<float>(music[muted * 2]) * 0.9f)) {
        ++muted;
    }
    EXPECT_GE(muted - quieter, 2 * bufferFrames);
    EXPECT_EQ(muted % bufferFrames, 0u);
    ASSERT_GT(out.size() / 2, muted + 2 * bufferFrames);
    EXPECT_TRUE(std::all_of(out.begin() + muted * 2, out.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(NativeSound, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    audioDriver = "none-such";
    testing::internal::CaptureStderr();
    start();
    runTicks(20);
    stopNativeGame();
    started = false;
    start();
    runTicks(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("playing without sound"), std::string::npos) << said;
    EXPECT_NE(player.y, 0);  // the game was set up and played
    // The strip says so in place of a volume that would mean nothing.
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = presentedPixels(width, height);
    EXPECT_TRUE(test::showsText(shown, width, height, "no sound device"));
    EXPECT_FALSE(test::showsText(shown, width, height, "100%"));
}

// With a device the strip shows the volume.
TEST_F(NativeSound, WithADeviceTheStripShowsTheVolume) {
    start();
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = presentedPixels(width, height);
    EXPECT_TRUE(test::showsText(shown, width, height, "100%"));
    EXPECT_FALSE(test::showsText(shown, width, height, "no sound device"));
}

}  // namespace
}  // namespace tarblaze
