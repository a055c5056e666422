#pragma once
// The game's five sounds in our mixer, as the added front ends play them: the effects at
// their volume, the music at its own, the mute after the mixer. What feeds the output
// (a device's thread, the page's audio worklet) is the front end's.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/mixer.h"
#include "audio/wave_file.h"

namespace tarblaze {

// The format every wave is converted to: the output's.
inline constexpr OutputFormat gameOutputFormat{outputRate, outputChannels};

class GameSoundBank {
  public:
    // Makes the mixer, with no waves yet; every other call before it does nothing.
    void start();
    // Drops the mixer and every wave; the volumes and the mute stay.
    void stop();
    bool started() const { return mixer_ != nullptr; }

    // Converts a wave file into the sound's wave; a file that cannot be converted leaves
    // the sound silent.
    void addWave(GameSound sound, std::span<const uint8_t> waveFile);
    // The same for a wave converted already (convertWaveFile to gameOutputFormat), where
    // the conversion is better done elsewhere: the browser converts on a worker, so that
    // its audio thread only takes the samples.
    void addConvertedWave(GameSound sound, std::vector<int16_t> samples);
    // The music from its first frame, endlessly; false when it has no wave.
    bool startMusic();
    bool musicPlays() const { return musicSound_ >= 0; }
    void playEffect(GameSound effect);

    // 0 to 100 each: the music's acts on the music playing, the effects' on every effect
    // started from now on.
    void setVolumes(int32_t musicPercent, int32_t effectsPercent);
    void setMuted(bool muted) { muted_ = muted; }

    // Fills frames of interleaved output; the mixer's own lock keeps this apart from
    // the calls above, so another thread may pull.
    void mix(int16_t* out, size_t frames);

  private:
    std::unique_ptr<Mixer> mixer_;
    std::array<int32_t, gameSoundCount> waves_{-1, -1, -1, -1, -1};
    int32_t musicSound_ = -1;  // kept, so that its volume can change while it plays
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::atomic<bool> muted_ = false;  // read by the pulling thread at every pass
};

}  // namespace tarblaze
