/*
 * Drives a Mixer through addWave, play, setVolume and mix and compares whole buffers sample for
 * sample. Most tests add a wave, start sounds on its handle and then mix, so what a sound keeps
 * from one buffer to the next shows in later mixFrames calls. The early tests use tiny waves whose
 * sums can be worked out by hand. The last one plays random sounds through both the mixer and
 * PlainMix, a slow model of the same rule, and requires equal output.
 */
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "audio/wave_file.h"
#include "tests/support/wave_bytes.h"

namespace tarblaze {
namespace {

using test::waveBytes;

// Interleaved output of the next `frames` frames.
std::vector<int16_t> mixFrames(Mixer& mixer, size_t frames) {
    // The 12345 filling makes a sample that mix leaves unwritten show up as a mismatch; a zeroed
    // buffer would let it pass as silence.
    std::vector<int16_t> out(frames * mixer.channels(), 12345);
    mixer.mix(out.data(), frames);
    return out;
}

// A stereo wave whose frame i is (base + i, -(base + i)).
std::vector<int16_t> rampWave(int16_t base, size_t frames) {
    // The two sides carry opposite signs, so swapped channels or a read that is off by one sample
    // cannot give the expected numbers.
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(base + i));
        samples.push_back(static_cast<int16_t>(-(base + i)));
    }
    return samples;
}

// The stereo frames (v, -v) for each value.
std::vector<int16_t> framesOf(const std::vector<int>& values) {
    std::vector<int16_t> samples;
    for (int v : values) {
        samples.push_back(static_cast<int16_t>(v));
        samples.push_back(static_cast<int16_t>(-v));
    }
    return samples;
}

TEST(Mixer, IsSilentWithNothingPlaying) {
    Mixer mixer(2);
    // Silence has to be written out: the 8 samples hold 12345 before the call.
    EXPECT_EQ(mixFrames(mixer, 4), std::vector<int16_t>(8, 0));
}

TEST(Mixer, PlaysTheGivenNumberOfPassesThenFallsSilent) {
    Mixer mixer(2);
    // Two passes of 3 frames fill 6 of the 8 frames, so both the restart and the end fall inside a
    // single buffer.
    int32_t wave = mixer.addWave(rampWave(10, 3));
    ASSERT_TRUE(mixer.play(wave, 2, 1.0f, 1.0f, 0.0f, nullptr));
    EXPECT_EQ(mixFrames(mixer, 8), framesOf({10, 11, 12, 10, 11, 12, 0, 0}));
}

TEST(Mixer, LoopsBelowOneAreEndless) {
    for (int32_t loops : {0, -1, -1000}) {
        Mixer mixer(2);
        ASSERT_TRUE(mixer.play(mixer.addWave(rampWave(1, 3)), loops, 1.0f, 1.0f, 0.0f, nullptr));
        // 2048 is not a multiple of 3, so the buffers start at different wave frames: buffer 1
        // begins at 2048 % 3 = 2, whose left sample is 3. A position lost between calls would show
        // there.
        for (int buffer = 0; buffer < 50; ++buffer) {
            std::vector<int16_t> out = mixFrames(mixer, 2048);
            for (size_t i = 0; i < 2048; ++i) {
                ASSERT_EQ(out[2 * i], 1 + (buffer * 2048 + i) % 3) << loops << " " << buffer;
            }
        }
    }
}

// One wave handle can sound several times at once, each sound with its own position.
TEST(Mixer, LayersEverySoundOfOneWave) {
    Mixer mixer(2);
    int32_t wave = mixer.addWave(rampWave(100, 4));
    ASSERT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    ASSERT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    EXPECT_EQ(mixFrames(mixer, 2), framesOf({200, 202}));
    // A third one joins from its first frame; the first two carry on.
    ASSERT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    // The first two sounds are at their third frame and the new one at its first: 102 + 102 + 100
    // = 304, then 103 + 103 + 101 = 307. The older two end there, which leaves 102 and 103 of the
    // third.
    EXPECT_EQ(mixFrames(mixer, 4), framesOf({304, 307, 102, 103}));
}

struct SpeedCase {
    float speed;
    std::vector<int> frames;  // wave frame i is i + 1
};

class Speed : public testing::TestWithParam<SpeedCase> {};

// The last expected frame is silent, so a sound that runs one frame too long fails as well.
TEST_P(Speed, StepsThroughTheWave) {
    Mixer mixer(2);
    ASSERT_TRUE(
        mixer.play(mixer.addWave(rampWave(1, 6)), 1, GetParam().speed, 1.0f, 0.0f, nullptr));
    std::vector<int16_t> expected = framesOf(GetParam().frames);
    EXPECT_EQ(mixFrames(mixer, expected.size() / 2), expected);
}

// The frame heard is the whole part of the position. At 1.5 the positions 0, 1.5, 3 and 4.5 give
// frames 0, 1, 3 and 4, heard as 1, 2, 4 and 5, and position 6 is the end. A speed of zero or
// below plays as 1.0. At 7.0 the first step already passes the 6 frames.
INSTANTIATE_TEST_SUITE_P(Mixer, Speed,
                         testing::Values(SpeedCase{2.0f, {1, 3, 5, 0}},
                                         SpeedCase{1.5f, {1, 2, 4, 5, 0}},
                                         SpeedCase{0.5f, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0}},
                                         SpeedCase{0.0f, {1, 2, 3, 4, 5, 6, 0}},
                                         SpeedCase{-2.0f, {1, 2, 3, 4, 5, 6, 0}},
                                         SpeedCase{7.0f, {1, 0}}));

// Output frame n is heard while n times the speed is below 1000, so the length rounds up: 1000 /
// 1.8 = 555.6 gives 556.
TEST(Mixer, EffectsLastTheirLengthDividedByTheirSpeed) {
    // 1000 frames: 556 output frames at 1.8 (the fire sounds), 527 at 1.9 (explode).
    const std::pair<float, size_t> cases[] = {{1.0f, 1000}, {1.8f, 556}, {1.9f, 527}};
    for (auto [speed, heard] : cases) {
        Mixer mixer(2);
        ASSERT_TRUE(mixer.play(mixer.addWave(std::vector<int16_t>(2000, 1)), 1, speed, 1.0f, 0.0f,
                               nullptr));
        std::vector<int16_t> out = mixFrames(mixer, 2048);
        size_t frames = 0;
        while (frames < 2048 && out[2 * frames] == 1) {
            ++frames;
        }
        EXPECT_EQ(frames, heard) << speed;
        // Counting the zeros on both sides proves that nothing sounds again after the first gap
        // and that the right side ends together with the left, which the loop above does not look
        // at.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), static_cast<long>(2 * (2048 - heard)));
    }
}

TEST(Mixer, SaturatesAtBothEndsWithoutWrapping) {
    Mixer mixer(2);
    // Three layers give 49152 and 48000, which clip, and 3, which must come through untouched.
    int32_t loud = mixer.addWave({16384, -16384, 16000, -16000, 1, -1});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(mixer.play(loud, 1, 1.0f, 1.0f, 0.0f, nullptr));
    }
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<int16_t>{32767, -32768, 32767, -32768, 3, -3}));
    // The first three sounds have ended, so this one clips alone: 16384 * 100000 is about 1.6
    // billion, and cutting that to 16 bits before clamping would give an arbitrary value.
    ASSERT_TRUE(mixer.play(loud, 1, 1.0f, 100000.0f, 0.0f, nullptr));
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{32767, -32768}));
}

// Each of 128 sounds at the loudest volume adds far beyond 16 bits; their sum still
// saturates on the side of its sign instead of wrapping around.
TEST(Mixer, TheLoudestSoundsSaturateWithoutOverflow) {
    // One sample times 65536 is 2^30, and 128 of those would be 2^37, past 32 bits. The negative
    // volume swaps which side reaches which limit.
    for (const float volume : {65536.0f, -65536.0f}) {
        Mixer mixer(2);
        const int32_t wave = mixer.addWave(framesOf({16384, 16384, 16384, 16384, 16384}));
        for (size_t i = 0; i < Mixer::maxSoundsPerBuffer; ++i) {
            ASSERT_TRUE(mixer.play(wave, 1, 1.0f, volume, 0.0f, nullptr));
        }
        const int loud = volume > 0 ? 32767 : -32768;
        std::vector<int16_t> expected;
        for (int frame = 0; frame < 5; ++frame) {
            expected.push_back(static_cast<int16_t>(loud));
            // The right side clips at the opposite limit: -1 - 32767 = -32768, and -1 + 32768 =
            // 32767.
            expected.push_back(static_cast<int16_t>(-1 - loud));
        }
        EXPECT_EQ(mixFrames(mixer, 5), expected) << volume;
    }
}

struct GainCase {
    const char* name;
    int32_t channels;
    float volume;
    float pan;
    std::vector<int16_t> expected;  // of one frame (1000, 2000), or 1000 for mono
};

// Pan only lowers the side it turns away from; the other side keeps the plain volume.
class Gain : public testing::TestWithParam<GainCase> {};

TEST_P(Gain, ScalesAndPans) {
    const GainCase& c = GetParam();
    Mixer mixer(c.channels);
    int32_t wave = mixer.addWave(c.channels == 2 ? std::vector<int16_t>{1000, 2000}
                                                 : std::vector<int16_t>{1000});
    ASSERT_TRUE(mixer.play(wave, 1, 1.0f, c.volume, c.pan, nullptr));
    EXPECT_EQ(mixFrames(mixer, 1), c.expected);
}

// A pan of 0.25 scales the left by 1 - 0.25, so 1000 becomes 750, and -0.5 halves the right. Pans
// beyond 1 or -1 count as 1 or -1; unclamped, a pan of 3 would scale the left by -2 and turn its
// sign.
INSTANTIATE_TEST_SUITE_P(Mixer, Gain,
                         testing::Values(GainCase{"Unchanged", 2, 1.0f, 0.0f, {1000, 2000}},
                                         GainCase{"HalfVolume", 2, 0.5f, 0.0f, {500, 1000}},
                                         GainCase{"NegativeVolume", 2, -1.0f, 0.0f, {-1000, -2000}},
                                         GainCase{"NoVolume", 2, 0.0f, 0.0f, {0, 0}},
                                         GainCase{"RightLowersLeft", 2, 1.0f, 0.25f, {750, 2000}},
                                         GainCase{"LeftLowersRight", 2, 1.0f, -0.5f, {1000, 1000}},
                                         GainCase{"PanBeyondRight", 2, 1.0f, 3.0f, {0, 2000}},
                                         GainCase{"PanBeyondLeft", 2, 1.0f, -3.0f, {1000, 0}},
                                         GainCase{"MonoIgnoresPan", 1, 0.5f, 1.0f, {500}}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(Mixer, ChangesTheVolumeOfAKeptSoundFromTheNextBufferAndKeepsItsPan) {
    Mixer mixer(2);
    int32_t wave = mixer.addWave(std::vector<int16_t>{1000, 2000});
    int32_t kept = -1;
    // The wave is one frame long, so endless looping is what keeps this sound present in the later
    // one-frame buffers.
    ASSERT_TRUE(mixer.play(wave, -1, 1.0f, 1.0f, 0.5f, &kept));
    ASSERT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    const int32_t unkeptSlot = 1;
    // The kept sound adds (500, 2000), its left halved by the pan, and the other one (1000, 2000).
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{500 + 1000, 2000 + 2000}));

    EXPECT_TRUE(mixer.setVolume(kept, 0.5f));
    // Only the kept sound is left. The new volume combines with the old pan: 1000 * 0.5 * 0.5 =
    // 250 on the left, 2000 * 0.5 = 1000 on the right.
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{250, 1000}));
    EXPECT_TRUE(mixer.setVolume(kept, 0.0f));
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{0, 0}));
    // Slot 1 was started without asking for a handle, so its number gives no control over it; the
    // other numbers were not handed out.
    for (int32_t handle : {unkeptSlot, -1, 2, 1000}) {
        EXPECT_FALSE(mixer.setVolume(handle, 1.0f)) << handle;
    }
}

TEST(Mixer, MixesAtMost128SoundsPerBufferAndTheRestWait) {
    Mixer mixer(2);
    // The wave lasts exactly one buffer and holds only ones, so each output sample counts the
    // sounds mixed.
    int32_t wave = mixer.addWave(std::vector<int16_t>(2 * 2048, 1));
    for (int i = 0; i < 130; ++i) {
        ASSERT_TRUE(mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr));
    }
    EXPECT_EQ(mixFrames(mixer, 2048), std::vector<int16_t>(2 * 2048, 128));
    // The two left over play from their first frame. Had they moved on while waiting, this buffer
    // would be silent.
    EXPECT_EQ(mixFrames(mixer, 2048), std::vector<int16_t>(2 * 2048, 2));
    EXPECT_EQ(mixFrames(mixer, 2048), std::vector<int16_t>(2 * 2048, 0));
}

// Passing a pointer for the slot keeps the handle, and that reserves the slot even after the sound
// ends. Otherwise a later setVolume on the old handle would reach a different sound.
TEST(Mixer, ReusesTheSlotOfAnEndedSoundUnlessItsHandleIsKept) {
    Mixer mixer(2);
    int32_t shortWave = mixer.addWave(rampWave(1, 2));
    int32_t slot = -1;
    ASSERT_TRUE(mixer.play(shortWave, 1, 1.0f, 1.0f, 0.0f, &slot));
    EXPECT_EQ(slot, 0);
    ASSERT_TRUE(mixer.play(shortWave, 1, 1.0f, 1.0f, 0.0f, nullptr));  // slot 1
    ASSERT_TRUE(mixer.play(shortWave, -1, 1.0f, 1.0f, 0.0f, &slot));
    EXPECT_EQ(slot, 2);
    mixFrames(mixer, 4);  // slots 0 and 1 have ended; only 1 is free

    ASSERT_TRUE(mixer.play(shortWave, 1, 1.0f, 1.0f, 0.0f, &slot));
    EXPECT_EQ(slot, 1);
    ASSERT_TRUE(mixer.play(shortWave, 1, 1.0f, 1.0f, 0.0f, &slot));
    // Slot 0 has ended but is kept, 1 was taken and kept just above, and 2 still loops, so a new
    // slot is needed.
    EXPECT_EQ(slot, 3);
}

TEST(Mixer, GivesWaveHandlesFromZeroAndRefusesUnknownOnes) {
    Mixer mixer(2);
    EXPECT_EQ(mixer.addWave(rampWave(1, 1)), 0);
    // An empty wave is refused without using up a number, so the next one gets 1.
    EXPECT_EQ(mixer.addWave({}), -1);
    EXPECT_EQ(mixer.addWave(rampWave(2, 1)), 1);
    for (int32_t handle : {-1, 2, 1000}) {
        EXPECT_FALSE(mixer.play(handle, 1, 1.0f, 1.0f, 0.0f, nullptr)) << handle;
    }
}

// Format tag 3 marks floating-point samples. convertWave gives no samples for it, and addWave
// turns that into the handle -1.
TEST(Mixer, AFloatingPointWaveIsSilentWhileTheOthersPlay) {
    Mixer mixer(2);
    OutputFormat format{48000, mixer.channels()};
    int32_t before = mixer.addWave(convertWave(waveBytes({.rate = 48000}, {200}), format));
    int32_t floating =
        mixer.addWave(convertWave(waveBytes({.tag = 3, .rate = 48000}, {2000}), format));
    int32_t after = mixer.addWave(convertWave(waveBytes({.rate = 48000}, {40}), format));
    EXPECT_EQ(floating, -1);
    EXPECT_EQ(after, 1);
    for (int32_t wave : {before, floating, after}) {
        // The result is left unchecked because play refuses the handle -1; the sounds before and
        // after it must still start.
        mixer.play(wave, 1, 1.0f, 1.0f, 0.0f, nullptr);
    }
    // Conversion halves the samples, 200 to 100 and 40 to 20, and copies the mono wave to both
    // sides.
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{120, 120}));
}

// The mixing rule, one sample at a time: each sound steps through its wave in 32.32 fixed
// point, its samples are scaled as 32-bit reals and rounded half to even unless the gain
// is 1, the sounds are summed exactly and the sum saturates.
class PlainMix {
  public:
    // The wave is only pointed to, so it must outlive the PlainMix.
    struct Sound {
        const std::vector<int16_t>* wave;
        int32_t passes;
        float speed, volume, pan;
    };

    // Turns each Sound into its running state; 4294967296 is 2^32, one whole frame. The model does
    // not replace speeds of zero or below, clamp pans or handle endless loops, so callers give
    // speeds above zero, pans from -1 to 1 and at least one pass.
    PlainMix(int32_t channels, const std::vector<Sound>& sounds) : channels_(channels) {
        for (const Sound& s : sounds) {
            const float gain = s.volume;
            playing_.push_back(
                {s.wave, (static_cast<uint64_t>(s.wave->size() / channels)) << 32, 0,
                 static_cast<uint64_t>(std::llround(static_cast<double>(s.speed) * 4294967296.0)),
                 s.passes, channels == 2 && s.pan > 0 ? gain * (1 - s.pan) : gain,
                 s.pan < 0 ? gain * (1 + s.pan) : gain});
        }
    }

    std::vector<int16_t> mix(size_t frames) {
        std::vector<int16_t> out;
        for (size_t i = 0; i < frames; ++i) {
            // The sums stay exact in 64 bits and are clamped once at the end. Clamping after each
            // sound would change the result: 30000 + 30000 - 30000 must give 30000, not 2767.
            int64_t sums[2] = {0, 0};
            for (Playing& p : playing_) {
                if (p.passes == 0) {
                    continue;
                }
                // The upper 32 bits of the position are the whole frame, the lower 32 the
                // fraction, which selects nothing.
                const int16_t* frame = p.wave->data() + (p.position >> 32) * channels_;
                for (int32_t c = 0; c < channels_; ++c) {
                    sums[c] += scaled(frame[c], c == 0 ? p.leftGain : p.rightGain);
                }
                p.position += p.step;
                // A step longer than the wave uses up a pass for each end it crosses.
                while (p.position >= p.end && p.passes > 0) {
                    // Subtracting the length keeps the overshoot. A 5-frame wave at 1.8 goes 0,
                    // 1.8, 3.6, 5.4 and so restarts at 0.4; setting the position to 0 would shift
                    // the following pass.
                    p.position -= p.end;
                    --p.passes;
                }
            }
            for (int32_t c = 0; c < channels_; ++c) {
                out.push_back(static_cast<int16_t>(std::clamp<int64_t>(sums[c], -32768, 32767)));
            }
        }
        return out;
    }

  private:
    struct Playing {
        const std::vector<int16_t>* wave;
        uint64_t end, position, step;
        int32_t passes;
        float leftGain, rightGain;
    };

    // Rounds by hand, independent of the floating-point rounding mode. 2.5 has the even floor 2
    // and stays 2, 3.5 goes to 4, and -2.5 has the odd floor -3 and goes to -2.
    static int64_t scaled(int16_t sample, float gain) {
        if (gain == 1.0f) {
            return sample;
        }
        // The product is rounded to a float before it is widened. Multiplying as doubles could
        // land on the other side of a half and differ by one.
        const double product = static_cast<float>(sample) * gain;  // as 32-bit reals
        const double floor = std::floor(product);
        const double fraction = product - floor;
        double rounded = fraction > 0.5 ? floor + 1 : floor;
        if (fraction == 0.5 && std::fmod(floor, 2.0) != 0) {
            rounded = floor + 1;
        }
        return static_cast<int64_t>(
            std::clamp<double>(rounded, -Mixer::maxScaledSample, Mixer::maxScaledSample));
    }

    int32_t channels_;
    std::vector<Playing> playing_;
};

// Loud random waves of many lengths at the game's speeds and others, at gain 1 and not,
// mixed into buffers of uneven sizes: the output equals the plain rule's bit for bit,
// clipping, wave ends and loops included.
TEST(Mixer, MixesBitForBitAsThePlainRule) {
    for (const int32_t channels : {2, 1}) {
        // A fixed seed for each channel count makes a failure repeatable.
        std::mt19937 random(20261218 + channels);
        // Samples halved by the wave conversion stay within this range.
        std::uniform_int_distribution<int> sample(-16384, 16384);
        std::uniform_int_distribution<size_t> length(1, 6000);
        std::vector<std::vector<int16_t>> waves(12);
        for (std::vector<int16_t>& wave : waves) {
            wave.resize(length(random) * channels);
            for (int16_t& s : wave) {
                s = static_cast<int16_t>(sample(random));
            }
        }
        const float speeds[] = {1.0f, 1.0f, 1.8f, 1.9f, 0.5f, 2.7f, 1.0f};
        const float volumes[] = {1.0f, 1.0f, 0.5f, 0.3f, -1.7f, 3.0f, 1.0f};
        const float pans[] = {0.0f, 0.0f, 0.25f, -0.6f, 0.0f, 1.0f};
        Mixer mixer(channels);
        // No wave is empty, so the handles count up from 0 and equal the indexes into waves, which
        // play relies on below.
        for (const std::vector<int16_t>& wave : waves) {
            mixer.addWave(wave);
        }
        std::vector<PlainMix::Sound> sounds;
        // 40 sounds stay below the limit of 128 per buffer, so none has to wait, a case PlainMix
        // does not model. The first 20 play at gain 1 and the rest draw from the volumes and pans,
        // which covers unscaled and scaled samples in one mix.
        for (int i = 0; i < 40; ++i) {
            const size_t wave = random() % waves.size();
            const PlainMix::Sound sound{&waves[wave], static_cast<int32_t>(1 + random() % 3),
                                        speeds[random() % std::size(speeds)],
                                        i < 20 ? 1.0f : volumes[random() % std::size(volumes)],
                                        i < 20 ? 0.0f : pans[random() % std::size(pans)]};
            ASSERT_TRUE(mixer.play(static_cast<int32_t>(wave), sound.passes, sound.speed,
                                   sound.volume, sound.pan, nullptr));
            sounds.push_back(sound);
        }
        PlainMix plain(channels, sounds);
        // Both sides carry their positions from buffer to buffer, so they must be asked for the
        // same sizes in the same order. The odd sizes make buffers begin and end in the middle of
        // passes.
        for (const size_t frames : {2048, 1000, 7, 3000, 2048, 2048}) {
            ASSERT_EQ(mixFrames(mixer, frames), plain.mix(frames))
                << channels << " channels, a buffer of " << frames;
        }
    }
}

}  // namespace
}  // namespace tarblaze
