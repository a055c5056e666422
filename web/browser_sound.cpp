// What it implements: web/browser_sound.h and audio/game_sound.h over the portable mixer.
// What it does not: the audio output, which is the page's.

#include "web/browser_sound.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/data_source.h"
#include "audio/game_sound.h"
#include "audio/game_sounds.h"
#include "audio/mixer.h"
#include "audio/wave_file.h"

namespace tarblaze {

namespace {

struct SoundOutput {
    std::unique_ptr<Mixer> mixer;
    std::array<int32_t, gameSoundCount> waves{-1, -1, -1, -1, -1};
    int32_t musicSound = -1;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool muted = false;
};

SoundOutput output;

constexpr OutputFormat format{outputRate, outputChannels};

}  // namespace

void startSound() {
    if (output.mixer != nullptr) {
        return;
    }
    output.mixer = std::make_unique<Mixer>(outputChannels);
    for (const GameSoundRow& row : gameSounds) {
        if (row.sound != GameSound::music) {
            output.waves[static_cast<size_t>(row.sound)] = output.mixer->addWave(
                convertWaveFile(readDataFile(row.file, largestWaveFileBytes + 1), format));
        }
    }
}

bool soundStarted() {
    return output.mixer != nullptr;
}

bool musicArrived(std::span<const uint8_t> waveFile) {
    if (output.mixer == nullptr || output.musicSound >= 0) {
        return false;
    }
    const int32_t wave = output.mixer->addWave(convertWaveFile(waveFile, format));
    const GameSoundRow& music = gameSounds[static_cast<size_t>(GameSound::music)];
    if (!output.mixer->play(wave, music.loops, music.speed, output.musicVolume, 0.0f,
                            &output.musicSound)) {
        output.musicSound = -1;
        return false;
    }
    output.waves[static_cast<size_t>(GameSound::music)] = wave;
    return true;
}

void pullSound(int16_t* out, size_t frames) {
    if (output.mixer == nullptr) {
        std::fill_n(out, frames * outputChannels, int16_t{0});
        return;
    }
    output.mixer->mix(out, frames);
    if (output.muted) {
        std::fill_n(out, frames * outputChannels, int16_t{0});
    }
}

void startSoundOutput() {}

void playEffect(GameSound effect) {
    if (output.mixer != nullptr) {
        const GameSoundRow& row = gameSounds[static_cast<size_t>(effect)];
        output.mixer->play(output.waves[static_cast<size_t>(effect)], row.loops, row.speed,
                           output.effectsVolume, 0.0f, nullptr);
    }
}

void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    output.musicVolume = static_cast<float>(std::clamp(musicPercent, 0, 100)) / 100;
    output.effectsVolume = static_cast<float>(std::clamp(effectsPercent, 0, 100)) / 100;
    if (output.mixer != nullptr) {
        output.mixer->setVolume(output.musicSound, output.musicVolume);
    }
}

void setOutputMuted(bool muted) {
    output.muted = muted;
}

}  // namespace tarblaze
