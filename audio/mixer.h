#pragma once
// The software mixer: a table of converted waves and a table of playing sounds,
// summed into 16-bit output buffers on the output's thread. Adding a sound and a
// mixing pass exclude each other; a sound added during a pass is heard from the next
// buffer on.
//
// The mixing rule: every sample of a sound is multiplied by its side's gain (as 32-bit
// reals) and rounded to the nearest whole number, halves to even, a result beyond
// +-maxScaledSample counting as that; the sounds' whole numbers are summed exactly and
// the sum saturates to 16 bits. At gain 1 a sample is used as it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tarblaze {

class Mixer {
  public:
    static constexpr size_t maxSoundsPerBuffer = 128;
    // Loops below 1 mean this many passes: endless in practice.
    static constexpr int32_t endlessPasses = 2147483647;
    // Far louder than any sum can bring back into 16 bits, and small enough that 128 of
    // them still sum without overflow.
    static constexpr int32_t maxScaledSample = 1 << 23;

    // channels: 1 or 2, as the output opened.
    explicit Mixer(int32_t channels);

    int32_t channels() const { return channels_; }

    // Keeps converted samples (interleaved in the output's channels) under the lowest
    // free wave handle and returns it; -1 for no samples or no memory.
    int32_t addWave(std::vector<int16_t> samples);

    // Starts a new sound of the wave at its first frame; false when the handle names
    // no wave. Speeds that are not positive play at 1.0; pan is limited to -1..1.
    // With a soundHandle the slot stays taken after the sound ends.
    bool play(int32_t wave, int32_t loops, float speed, float volume, float pan,
              int32_t* soundHandle);

    // A new volume for a sound whose handle the caller keeps, heard from the next buffer
    // on; false for a handle that names no kept sound.
    bool setVolume(int32_t soundHandle, float volume);

    // Fills `frames` frames of interleaved output with everything that plays.
    void mix(int16_t* out, size_t frames);

  private:
    // Positions and steps are 32.32 fixed point frames: exact for any wave the mixer
    // holds and free of drift over endless loops.
    struct Sound {
        const int16_t* samples = nullptr;
        uint64_t end = 0;  // frame count << 32
        uint64_t position = 0;
        uint64_t step = 0;
        int32_t passesLeft = 0;  // 0: ended
        float pan = 0;
        float leftGain = 0;  // the only gain of a mono output
        float rightGain = 0;
        bool kept = false;  // the caller holds its handle: the slot is not reused
    };
    static constexpr size_t chunkFrames = 2048;

    void setGains(Sound& sound, float volume) const;
    template <int Channels>
    void mixChunk(int16_t* out, size_t frames);
    // At speed 1 and gain 1: its samples are added as they are.
    bool isPlain(const Sound& sound) const;
    // Output frames until the sound's wave ends, at most `most`.
    static size_t framesToEnd(const Sound& sound, size_t most);
    // Moves the sound on by that many output frames, using up a pass at each wave end.
    static void advance(Sound& sound, size_t frames);
    // Adds output frames [from, frames) of the sound.
    template <int Channels>
    void addSound(Sound& sound, size_t from, size_t frames);
    // Two or four sounds at speed 1 and gain 1 read side by side while all of them play;
    // whichever still plays after one has ended finishes alone.
    template <int Channels>
    void addGroup(Sound* const* group, size_t count, size_t frames);
    template <int Channels>
    void addRun(const Sound& sound, uint64_t position, int32_t* sum, size_t frames);

    const int32_t channels_;
    std::mutex lock_;
    std::vector<std::vector<int16_t>> waves_;
    std::vector<Sound> sounds_;
    std::array<int32_t, 2 * chunkFrames> sum_{};
};

}  // namespace tarblaze
