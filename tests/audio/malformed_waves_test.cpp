// Damaged sounds in the data folder, as a user can leave them: each fixture of
// tests/fixtures/waves is loaded from disk into the mixer. A wave the rules refuse
// gets no handle and stays silent while the other waves play on; one they accept
// sounds exactly like the unbroken file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/wave_file.h"

namespace tarblaze {
namespace {

constexpr OutputFormat stereo48k{48000, 2};

std::string fixture(const std::string& name) {
    return std::string(TARBLAZE_FIXTURES_DIR) + "/waves/" + name;
}

// Every fixture starts from 100 frames of 16-bit mono at 22050 Hz: 218 frames at
// 48000 Hz, sample k of a frame being input frame floor(k * 22050 / 48000) halved.
std::vector<int16_t> unbroken() {
    return loadWaveFile(fixture("valid-mono-22050.wav").c_str(), stereo48k);
}

// A test name from a fixture's file name: riff-size-lies.wav gives riffsizelies.
std::string testName(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.resize(name.size() - 4);
    std::erase(name, '-');
    return name;
}

std::vector<int16_t> mixed(Mixer& mixer, int32_t wave, size_t frames) {
    EXPECT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    std::vector<int16_t> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(MalformedWave, TheUnbrokenFileConvertsToItsHalvedFrames) {
    const std::vector<int16_t> samples = unbroken();
    ASSERT_EQ(samples.size(), 2u * 218);
    // Input frame 0 is 7 and frame 99 is 99 * 1311 + 7 = 129796, which wraps to -1276.
    EXPECT_EQ(samples[0], 4);  // 3.5 to the even neighbour
    EXPECT_EQ(samples[1], 4);
    EXPECT_EQ(samples.back(), -638);
}

class AcceptedWave : public testing::TestWithParam<const char*> {};

TEST_P(AcceptedWave, SoundsLikeTheUnbrokenFile) {
    EXPECT_EQ(loadWaveFile(fixture(GetParam()).c_str(), stereo48k), unbroken());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AcceptedWave,
                         testing::Values("riff-size-lies.wav", "data-size-past-end.wav",
                                         "half-frame-at-end.wav", "chunk-before-fmt.wav",
                                         "fmt-chunk-18-bytes.wav", "chunk-between-fmt-and-data.wav",
                                         "chunk-after-data.wav", "fmt-with-float-tag-in-junk.wav",
                                         "fmt-of-size-8-in-junk.wav",
                                         "data-of-size-0-before-data.wav"),
                         testName);

class RefusedWave : public testing::TestWithParam<const char*> {};

TEST_P(RefusedWave, GetsNoHandleAndTheOtherWavesPlayOn) {
    Mixer mixer(2);
    const int32_t before = mixer.addWave(unbroken());
    EXPECT_EQ(mixer.addWave(loadWaveFile(fixture(GetParam()).c_str(), stereo48k)), -1);
    const int32_t after = mixer.addWave(unbroken());
    EXPECT_EQ(after, before + 1) << "the refused wave took a handle";
    std::vector<int16_t> expected = unbroken();
    for (const int32_t wave : {before, after}) {
        EXPECT_EQ(mixed(mixer, wave, 218), expected) << "wave " << wave;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedWave,
    testing::Values("empty.wav", "truncated-in-riff-header.wav", "truncated-in-fmt.wav",
                    "truncated-at-data-size.wav", "header-only.wav", "truncated-in-first-frame.wav",
                    "not-riff.wav", "not-wave.wav", "no-fmt-chunk.wav", "fmt-after-data.wav",
                    "fmt-size-15.wav", "fmt-size-huge.wav", "format-float.wav",
                    "format-extensible.wav", "zero-channels.wav", "channels-65535.wav",
                    "zero-rate.wav", "rate-4294967295.wav", "longer-than-cap.wav",
                    "zero-block-align.wav", "block-align-below-frame.wav", "bits-8.wav",
                    "bits-24.wav", "no-data-chunk.wav", "data-size-zero.wav"),
    testName);

}  // namespace
}  // namespace tarblaze
