#include "audio/game_sound.h"

#include <cstdint>
#include <string>

#include "app/folders.h"
#include "audio/fbs.h"

namespace tarblaze {

namespace {

// -1 until loaded, and for good when the load failed: that sound stays silent.
int32_t musicWave = -1;
int32_t explodeWave = -1;
int32_t fire2Wave = -1;
int32_t fireWave = -1;
int32_t crashWave = -1;

void loadSound(const char* name, int32_t* handle) {
    std::string path = soundFolder + name;
    FBS_LOAD_WAVFILE(path.c_str(), handle);
}

void playEffect(int32_t wave, float speed) {
    FBS_PLAY_WAVE(wave, 1, speed, 1.0f, 0.0f, nullptr);
}

}  // namespace

void startSound() {
    FBS_SET_PLUGPATH(pluginFolder.c_str());
    FBS_INIT(48000, 2, 3, 2048, -1);
    loadSound("music.wav", &musicWave);
    loadSound("explode.wav", &explodeWave);
    loadSound("fire2.wav", &fire2Wave);
    loadSound("fire.wav", &fireWave);
    loadSound("crash.wav", &crashWave);
    FBS_PLAY_WAVE(musicWave, -1, 1.0f, 1.0f, 0.0f, nullptr);
}

void playFireSound() {
    playEffect(fireWave, 1.8f);
}
void playFire2Sound() {
    playEffect(fire2Wave, 1.8f);
}
void playCrashSound() {
    playEffect(crashWave, 1.8f);
}
void playExplodeSound() {
    playEffect(explodeWave, 1.9f);
}

}  // namespace tarblaze
