// What it implements: audio/game_sound.h and native/sdl_audio.h on an SDL audio device.
// What it does not: the sounds, their mixing and conversion, which are the portable sound bank's.

#include "native/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

#include "app/data_source.h"
#include "audio/game_sound.h"
#include "audio/game_sound_bank.h"
#include "audio/game_sounds.h"
#include "audio/wave_file.h"

namespace tarblaze {

namespace {

struct SoundOutput {
    SDL_AudioDeviceID device = 0;
    GameSoundBank bank;
    std::thread loader;  // converts the waves and starts the music
    bool toldNoDevice = false;
    bool held = false;
};

SoundOutput output;

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
    const size_t samples = static_cast<size_t>(bytes) / sizeof(int16_t);
    output.bank.mix(reinterpret_cast<int16_t*>(stream), samples / outputChannels);
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = outputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = outputChannels;
    wanted.samples = framesPerOutputBuffer;
    wanted.callback = fillBuffer;
    // No changes allowed: SDL converts to whatever the device really plays.
    output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The waves and the music handle are the loader's until it is done.
void finishLoading() {
    if (output.loader.joinable()) {
        output.loader.join();
    }
}

void loadAndStartMusic() {
    for (const GameSoundRow& row : gameSounds) {
        output.bank.addWave(row.sound, readDataFile(row.file, largestWaveFileBytes + 1));
    }
    output.bank.startMusic();
}

}  // namespace

void startSound() {
    if (output.device != 0) {
        return;
    }
    if (!openDevice()) {
        if (!output.toldNoDevice) {
            output.toldNoDevice = true;
            std::fprintf(stderr, "tarblaze: no sound device (%s); playing without sound\n",
                         SDL_GetError());
        }
        return;
    }
    output.bank.start();
    // Silence until the music is added: a sound is heard from the next buffer on.
    SDL_PauseAudioDevice(output.device, 0);
    output.loader = std::thread(loadAndStartMusic);
}

void playEffect(GameSound effect) {
    finishLoading();
    output.bank.playEffect(effect);
}

void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    finishLoading();
    output.bank.setVolumes(musicPercent, effectsPercent);
}

void setOutputMuted(bool muted) {
    output.bank.setMuted(muted);
}

bool hasSoundDevice() {
    return output.device != 0;
}

void startSoundOutput() {
    if (output.device != 0 && !output.held) {
        SDL_PauseAudioDevice(output.device, 0);
    }
}

void holdSoundOutput(bool held) {
    if (held == output.held) {
        return;
    }
    output.held = held;
    if (output.device != 0) {
        SDL_PauseAudioDevice(output.device, held ? 1 : 0);
    }
}

void stopSound() {
    finishLoading();
    if (output.device == 0) {
        return;
    }
    SDL_CloseAudioDevice(output.device);  // waits for a callback under way
    output.device = 0;
    output.held = false;
    output.bank.stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tarblaze
