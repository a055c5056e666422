// What it implements: web/browser_sound.h and audio/game_sound.h over the portable mixer.
// What it does not: the audio output, which is the page's, nor the sounds, which are the
// portable sound bank's.

#include "web/browser_sound.h"

#include <algorithm>

#include "app/data_source.h"
#include "audio/game_sound.h"
#include "audio/game_sound_bank.h"
#include "audio/game_sounds.h"
#include "audio/wave_file.h"

namespace tarblaze {

namespace {

GameSoundBank bank;
bool held = false;

}  // namespace

void startSound() {
    if (bank.started()) {
        return;
    }
    bank.start();
    for (const GameSoundRow& row : gameSounds) {
        if (row.sound != GameSound::music) {
            bank.addWave(row.sound, readDataFile(row.file, largestWaveFileBytes + 1));
        }
    }
}

bool soundStarted() {
    return bank.started();
}

bool musicArrived(std::span<const uint8_t> waveFile) {
    if (!bank.started() || bank.musicPlays()) {
        return false;
    }
    bank.addWave(GameSound::music, waveFile);
    return bank.startMusic();
}

void pullSound(int16_t* out, size_t frames) {
    if (held) {
        std::fill_n(out, frames * 2, int16_t{0});
        return;
    }
    bank.mix(out, frames);
}

void holdSoundOutput(bool hold) {
    held = hold;
}

bool hasSoundDevice() {
    return true;  // the page's output: it plays once the player lets it
}

void startSoundOutput() {}

void playEffect(GameSound effect) {
    bank.playEffect(effect);
}

void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    bank.setVolumes(musicPercent, effectsPercent);
}

void setOutputMuted(bool muted) {
    bank.setMuted(muted);
}

}  // namespace tarblaze
