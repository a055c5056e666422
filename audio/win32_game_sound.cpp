#include "audio/game_sound.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include "app/folders.h"
#include "audio/fbs.h"
#include "audio/game_sounds.h"

namespace tarblaze {

namespace {

// -1 until loaded, and for good when the load failed: that sound stays silent.
std::array<int32_t, gameSoundCount> waves = {-1, -1, -1, -1, -1};

// Set by the start once the waves are loaded and the music plays. Until then the start
// alone calls the mixer, and the game's sounds are silent.
std::atomic<bool> started{false};

void playWave(GameSound sound) {
    const GameSoundRow& row = gameSounds[static_cast<size_t>(sound)];
    FBS_PLAY_WAVE(waves[static_cast<size_t>(sound)], row.loops, row.speed, 1.0f, 0.0f, nullptr);
}

void startMixer() {
    FBS_INIT(outputRate, outputChannels, outputBuffers, framesPerOutputBuffer, -1);
    for (const GameSoundRow& row : gameSounds) {
        const std::string path = soundFolder + row.file;
        FBS_LOAD_WAVFILE(path.c_str(), &waves[static_cast<size_t>(row.sound)]);
    }
    playWave(GameSound::music);
    started.store(true, std::memory_order_release);
}

}  // namespace

void startSound() {
    FBS_SET_PLUGPATH(pluginFolder.c_str());
    // Opening the device can take as long as the device takes to answer; the windows
    // and the game do not wait for it.
    try {
        std::thread(startMixer).detach();
    } catch (const std::system_error&) {
        startMixer();
    }
}

bool soundStarted() {
    return started.load(std::memory_order_acquire);
}

void startSoundOutput() {
    if (soundStarted()) {
        FBS_START();
    }
}

void playEffect(GameSound effect) {
    if (started.load(std::memory_order_acquire)) {
        playWave(effect);
    }
}

}  // namespace tarblaze
