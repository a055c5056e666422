// What it implements: web/browser_sound.h and audio/game_sound.h over the portable mixer.
// What it does not: the audio output, which is the page's, nor the sounds, which are the
// portable sound bank's, made by the page's worker.

#include "web/browser_sound.h"

#include <algorithm>
#include <iterator>

#include "audio/game_sound.h"
#include "audio/game_sound_bank.h"
#include "audio/game_sounds.h"
#include "audio/wave_file.h"

namespace tarblaze {

namespace {

GameSoundBank bank;

}  // namespace

void startSound() {
    bank.start();
}

bool soundStarted() {
    return bank.started();
}

bool soundFileMade(std::string_view name, std::span<const uint8_t> waveFile) {
    const auto row = std::find_if(std::begin(gameSounds), std::end(gameSounds),
                                  [&](const GameSoundRow& sound) { return name == sound.file; });
    if (!bank.started() || row == std::end(gameSounds) || waveFile.size() > largestWaveFileBytes ||
        (row->sound == GameSound::music && bank.musicPlays())) {
        return false;
    }
    bank.addWave(row->sound, waveFile);
    return row->sound != GameSound::music || bank.startMusic();
}

void pullSound(int16_t* out, size_t frames) {
    bank.mix(out, frames);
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
