/*
 * Mixes playing sounds into 16-bit output. Waves are stored once, and play makes a Sound that
 * points into one, with a 32.32 fixed-point position and step in frames. mix works chunk by chunk:
 * mixChunk sends unscaled, unstepped sounds to addGroup in fours or pairs and the others to
 * addSound, which both add into sum_ and move the sounds on, before the total is saturated. One
 * lock covers waves and sounds, so playing and mixing may happen on different threads.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "audio/mix_ops.h"

namespace tarblaze {

namespace {

constexpr double oneFrame = 4294967296.0;  // 1 << 32
// Beyond these the step would vanish or a single output frame would skip whole waves.
constexpr float slowestSpeed = 1.0f / 65536;
constexpr float fastestSpeed = 65536;
// Beyond this every non-zero sample saturates anyway; it keeps the float sums finite.
constexpr float loudestVolume = 65536;

constexpr uint64_t wholeFrame = uint64_t{1} << 32;

// Frames gathered at a time for a sound that steps; small enough to stay on the stack
// and in the nearest cache.
constexpr size_t gatheredFrames = 256;

// Speed 0.5 gives 1 << 31, half a frame of the wave per output frame. The lower bound keeps the
// step above zero, which framesToEnd divides by.
uint64_t stepFor(float speed) {
    if (!(speed > 0)) {  // zero, negative or not a number
        speed = 1;
    }
    return static_cast<uint64_t>(
        std::llround(std::clamp(speed, slowestSpeed, fastestSpeed) * oneFrame));
}

}  // namespace

Mixer::Mixer(int32_t channels) : channels_(channels) {
    // Reserved ahead so that the usual play call does not allocate while it holds the lock.
    sounds_.reserve(maxSoundsPerBuffer);
}

int32_t Mixer::addWave(std::vector<int16_t> samples) {
    if (samples.empty()) {
        return -1;
    }
    try {
        std::lock_guard<std::mutex> guard(lock_);
        // Playing sounds point at samples, not at the vector: moving the vector leaves its samples
        // where they are.
        waves_.push_back(std::move(samples));
        return static_cast<int32_t>(waves_.size() - 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool Mixer::play(int32_t wave, int32_t loops, float speed, float volume, float pan,
                 int32_t* soundHandle) {
    std::lock_guard<std::mutex> guard(lock_);
    if (wave < 0 || static_cast<size_t>(wave) >= waves_.size()) {
        return false;
    }
    const std::vector<int16_t>& samples = waves_[wave];
    Sound sound;
    sound.samples = samples.data();
    // Counts whole frames: 48000 stereo samples end at frame 24000, and an odd last sample is
    // dropped.
    sound.end = static_cast<uint64_t>(samples.size() / channels_) << 32;
    sound.step = stepFor(speed);
    sound.passesLeft = loops < 1 ? endlessPasses : loops;
    sound.pan = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
    setGains(sound, volume);
    // A kept slot is not reused even after its sound ends, so an old handle cannot reach a
    // different sound.
    sound.kept = soundHandle != nullptr;

    auto free = std::find_if(sounds_.begin(), sounds_.end(),
                             [](const Sound& s) { return s.passesLeft == 0 && !s.kept; });
    // Taken before the push, which may invalidate the iterator; with no free slot it equals the
    // old size, the index of the new sound.
    size_t slot = static_cast<size_t>(free - sounds_.begin());
    if (free == sounds_.end()) {
        try {
            sounds_.push_back(sound);
        } catch (const std::bad_alloc&) {
            return false;
        }
    } else {
        *free = sound;
    }
    if (soundHandle != nullptr) {
        *soundHandle = static_cast<int32_t>(slot);
    }
    return true;
}

bool Mixer::setVolume(int32_t soundHandle, float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    if (soundHandle < 0 || static_cast<size_t>(soundHandle) >= sounds_.size() ||
        !sounds_[soundHandle].kept) {
        return false;
    }
    setGains(sounds_[soundHandle], volume);
    return true;
}

void Mixer::setGains(Sound& sound, float volume) const {
    // Clamping would let a NaN through, so a volume that is not finite becomes silence. A negative
    // one is kept and inverts the wave.
    volume = std::isfinite(volume) ? std::clamp(volume, -loudestVolume, loudestVolume) : 0;
    // A pan lowers the opposite side only; a mono output has no sides.
    sound.leftGain = channels_ == 2 && sound.pan > 0 ? volume * (1 - sound.pan) : volume;
    // Volume 1 with pan 0.5 gives 0.5 left and 1 right. In mono this gain may be lowered too, but
    // isPlain and addRun then ignore it.
    sound.rightGain = sound.pan < 0 ? volume * (1 + sound.pan) : volume;
}

void Mixer::mix(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> guard(lock_);
    while (frames > 0) {
        // sum_ is a fixed working space, so longer requests are cut into chunks.
        size_t part = std::min(frames, chunkFrames);
        channels_ == 2 ? mixChunk<2>(out, part) : mixChunk<1>(out, part);
        out += part * channels_;
        frames -= part;
    }
}

template <int Channels>
void Mixer::mixChunk(int16_t* out, size_t frames) {
    const size_t samples = frames * Channels;
    std::fill_n(sum_.begin(), samples, 0);
    size_t mixed = 0;
    std::array<Sound*, 4> plain{};  // plain sounds waiting for a group of four
    size_t waiting = 0;
    for (Sound& sound : sounds_) {
        if (mixed == maxSoundsPerBuffer) {
            break;  // the rest wait for the next buffer
        }
        // Tested before counting, so ended sounds take no share of the limit.
        if (sound.passesLeft == 0) {
            continue;
        }
        ++mixed;
        if (!isPlain(sound)) {
            addSound<Channels>(sound, 0, frames);
            continue;
        }
        plain[waiting++] = &sound;
        if (waiting == plain.size()) {
            addGroup<Channels>(plain.data(), waiting, frames);
            waiting = 0;
        }
    }
    // Up to three are left over. Of three, the first two go as a pair and the third moves to the
    // front; of two, the moved entry is not read.
    if (waiting >= 2) {
        addGroup<Channels>(plain.data(), 2, frames);
        waiting -= 2;
        plain[0] = plain[2];
    }
    if (waiting == 1) {
        addSound<Channels>(*plain[0], 0, frames);
    }
    // Clipping waits for the full sum: 30000 + 10000 - 20000 gives 20000, where clipping after
    // each sound would give 12767.
    saturateSamples(out, sum_.data(), samples);
}

// Such a sound can be added sample for sample. Its position starts at zero and moves by whole
// frames, so it has no fraction to lose.
bool Mixer::isPlain(const Sound& sound) const {
    return sound.step == wholeFrame && sound.leftGain == 1.0f &&
           (channels_ == 1 || sound.rightGain == 1.0f);
}

// Output frames that start before the wave's end, rounded up: from frame 5 of 10 at step 2 they
// are 5, 7 and 9, so three. As position stays below end, the result is at least 1 when most is,
// and the callers' loops move on.
size_t Mixer::framesToEnd(const Sound& sound, size_t most) {
    return static_cast<size_t>(
        std::min<uint64_t>((sound.end - sound.position + sound.step - 1) / sound.step, most));
}

void Mixer::advance(Sound& sound, size_t frames) {
    sound.position += frames * sound.step;
    if (sound.position >= sound.end) {
        // A large step can pass a short wave several times at once: position 35 in a wave of 10
        // frames is three passes and position 5. Keeping the remainder, fraction included, holds
        // the pitch steady across the loop.
        const uint64_t passes = sound.position / sound.end;
        sound.position -= passes * sound.end;
        // Capped at the passes left, so the count stops at exactly 0, the mark of an ended sound.
        sound.passesLeft -= static_cast<int32_t>(
            std::min<uint64_t>(passes, static_cast<uint64_t>(sound.passesLeft)));
    }
}

template <int Channels>
void Mixer::addSound(Sound& sound, size_t from, size_t frames) {
    // Whole runs up to the wave's end keep the inner loops free of tests.
    for (size_t done = from; done < frames && sound.passesLeft > 0;) {
        const size_t run = framesToEnd(sound, frames - done);
        addRun<Channels>(sound, sound.position, sum_.data() + done * Channels, run);
        advance(sound, run);
        done += run;
    }
}

template <int Channels>
void Mixer::addGroup(Sound* const* group, size_t count, size_t frames) {
    const auto playing = [&] {
        return std::all_of(group, group + count, [](const Sound* s) { return s->passesLeft > 0; });
    };
    size_t done = 0;
    while (done < frames && playing()) {
        size_t run = frames - done;
        std::array<const int16_t*, 4> from{};
        for (size_t s = 0; s < count; ++s) {
            // The run shrinks to the nearest end in the group: with 120 and 300 frames left and
            // 512 wanted, 120 are added together.
            run = framesToEnd(*group[s], run);
            from[s] = group[s]->samples + (group[s]->position >> 32) * Channels;
        }
        int32_t* const sum = sum_.data() + done * Channels;
        if (count == 4) {
            addSampleQuads(sum, from.data(), run * Channels);
        } else {
            addSamplePairs(sum, from[0], from[1], run * Channels);
        }
        for (size_t s = 0; s < count; ++s) {
            advance(*group[s], run);
        }
        done += run;
    }
    // Once one sound has ended, the others finish the chunk alone from where the group stopped;
    // for the ended one addSound does nothing.
    for (size_t s = 0; s < count; ++s) {
        addSound<Channels>(*group[s], done, frames);
    }
}

template <int Channels>
void Mixer::addRun(const Sound& sound, uint64_t position, int32_t* sum, size_t frames) {
    const float leftGain = sound.leftGain;
    const float rightGain = Channels == 2 ? sound.rightGain : leftGain;
    const bool unity = leftGain == 1.0f && rightGain == 1.0f;
    const auto add = [&](const int16_t* samples, size_t count, int32_t* to) {
        if (unity) {
            addSamples(to, samples, count);
        } else {
            addScaledSamples(to, samples, count, leftGain, rightGain, maxScaledSample);
        }
    };
    // At normal speed the frames lie side by side in the wave and need no copy.
    if (sound.step == wholeFrame) {
        add(sound.samples + (position >> 32) * Channels, frames * Channels, sum);
        return;
    }
    // Locals, so that the compiler need not reload them after every store.
    const int16_t* const samples = sound.samples;
    const uint64_t step = sound.step;
    std::array<int16_t, Channels * gatheredFrames> gathered;
    for (size_t done = 0; done < frames;) {
        const size_t count = std::min(gatheredFrames, frames - done);
        int16_t* to = gathered.data();
        const auto gather = [&] {
            // Takes the frame at the whole part of the position, without interpolation: step 1.5
            // from zero picks frames 0, 1, 3 and 4.
            std::memcpy(to, samples + (position >> 32) * Channels, Channels * sizeof(int16_t));
            to += Channels;
            position += step;
        };
        // Four frames a round, which halves the loop's own share of the work.
        size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            gather();
            gather();
            gather();
            gather();
        }
        for (; i < count; ++i) {
            gather();
        }
        // Each batch holds whole frames, so the left sample stays on the even index. The position
        // here is a copy; the caller moves the sound itself with advance.
        add(gathered.data(), count * Channels, sum + done * Channels);
        done += count;
    }
}

}  // namespace tarblaze
