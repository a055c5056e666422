/*
 * Opens the mixer's output, loads the waves in table order and starts the music, all on the
 * calling thread. The effect calls then play from the slots that startSound filled.
 */
#include "audio/game_sound.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/folders.h"
#include "audio/fbs.h"
#include "audio/game_sounds.h"

namespace tarblaze {

namespace {

// -1 until loaded, and for good when the load failed: that sound stays silent.
std::array<int32_t, gameSoundCount> waves = {-1, -1, -1, -1, -1};

void play(GameSound sound) {
    const GameSoundRow& row = gameSounds[static_cast<size_t>(sound)];
    FBS_PLAY_WAVE(waves[static_cast<size_t>(sound)], row.loops, row.speed, 1.0f, 0.0f, nullptr);
}

}  // namespace

void startSound() {
    FBS_SET_PLUGPATH(pluginFolder.c_str());
    FBS_INIT(outputRate, outputChannels, outputBuffers, framesPerOutputBuffer, -1);
    // The slot follows the row's sound, but play finds the row by position, so the table must keep
    // the enum's order.
    for (const GameSoundRow& row : gameSounds) {
        const std::string path = soundFolder + row.file;
        FBS_LOAD_WAVFILE(path.c_str(), &waves[static_cast<size_t>(row.sound)]);
    }
    play(GameSound::music);
}

void playFireSound() {
    play(GameSound::fire);
}
void playFire2Sound() {
    play(GameSound::fire2);
}
void playCrashSound() {
    play(GameSound::crash);
}
void playExplodeSound() {
    play(GameSound::explode);
}

}  // namespace tarblaze
