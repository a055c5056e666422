/*
 * Turns the game's sound numbers into mixer handles and plays them by the table's loops and
 * speeds. A wave must be added after the mixer is made and before its sound is played, since
 * playing looks up the handle that adding stored. Volumes outlive the mixer and are passed along
 * with each new sound.
 */
#include "audio/game_sound_bank.h"

#include <algorithm>
#include <utility>

#include "audio/wave_file.h"

namespace tarblaze {

namespace {

// The enum value is the table index, so both must keep the same order: fire is 3 and gets the
// fourth row.
const GameSoundRow& rowOf(GameSound sound) {
    return gameSounds[static_cast<size_t>(sound)];
}

}  // namespace

void GameSoundBank::start() {
    mixer_ = std::make_unique<Mixer>(outputChannels);
}

void GameSoundBank::stop() {
    mixer_.reset();
    // Handles belong to the dropped mixer; kept, they could name other waves in the next one.
    waves_.fill(-1);
    musicSound_ = -1;
}

void GameSoundBank::addWave(GameSound sound, std::span<const uint8_t> waveFile) {
    if (mixer_ != nullptr) {
        addConvertedWave(sound, convertWaveFile(waveFile, gameOutputFormat));
    }
}

void GameSoundBank::addConvertedWave(GameSound sound, std::vector<int16_t> samples) {
    if (mixer_ != nullptr) {
        // A refused wave stores -1, which play later turns down.
        waves_[static_cast<size_t>(sound)] = mixer_->addWave(std::move(samples));
    }
}

bool GameSoundBank::startMusic() {
    const GameSoundRow& music = rowOf(GameSound::music);
    if (mixer_ == nullptr ||
        !mixer_->play(waves_[static_cast<size_t>(GameSound::music)], music.loops, music.speed,
                      musicVolume_, 0.0f, &musicSound_)) {
        musicSound_ = -1;
        return false;
    }
    return true;
}

void GameSoundBank::playEffect(GameSound effect) {
    if (mixer_ != nullptr) {
        const GameSoundRow& row = rowOf(effect);
        // With no handle asked for, the mixer can reuse the slot once the effect ends.
        mixer_->play(waves_[static_cast<size_t>(effect)], row.loops, row.speed, effectsVolume_,
                     0.0f, nullptr);
    }
}

void GameSoundBank::setVolumes(int32_t musicPercent, int32_t effectsPercent) {
    // Out-of-range percentages are limited first: 150 gives gain 1.0, 35 gives 0.35.
    musicVolume_ = static_cast<float>(std::clamp(musicPercent, 0, 100)) / 100;
    effectsVolume_ = static_cast<float>(std::clamp(effectsPercent, 0, 100)) / 100;
    if (mixer_ != nullptr) {
        mixer_->setVolume(musicSound_, musicVolume_);
    }
}

void GameSoundBank::mix(int16_t* out, size_t frames) {
    if (mixer_ != nullptr) {
        // Muted too: the sounds go on where they would be.
        mixer_->mix(out, frames);
    }
    if (mixer_ == nullptr || muted_) {
        // Counts samples, not frames: 2048 stereo frames clear 4096 values.
        std::fill_n(out, frames * outputChannels, int16_t{0});
    }
}

}  // namespace tarblaze
