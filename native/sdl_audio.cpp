// What it implements: audio/game_sound.h and native/sdl_audio.h on an SDL audio device.
// What it does not: mixing and wave conversion, which are the portable mixer's.

#include "native/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "app/data_source.h"
#include "audio/game_sound.h"
#include "audio/game_sounds.h"
#include "audio/mixer.h"
#include "audio/wave_file.h"

namespace tarblaze {

namespace {

struct SoundOutput {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<Mixer> mixer;
    std::array<int32_t, gameSoundCount> waves{-1, -1, -1, -1, -1};
    int32_t musicSound = -1;  // kept, so that its volume can change while it plays
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::atomic<bool> muted = false;  // read by the device's thread in every callback
    std::thread loader;               // converts the waves and starts the music
    bool toldNoDevice = false;
    bool held = false;
};

SoundOutput output;

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
    // The mixer's own lock keeps this pass and the game thread's new sounds apart.
    output.mixer->mix(samples, count / outputChannels);
    if (output.muted) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
    }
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

void loadWaves() {
    constexpr OutputFormat format{outputRate, outputChannels};
    for (const GameSoundRow& row : gameSounds) {
        output.waves[static_cast<size_t>(row.sound)] = output.mixer->addWave(
            convertWaveFile(readDataFile(row.file, largestWaveFileBytes + 1), format));
    }
}

// The waves and the music handle are the loader's until it is done.
void finishLoading() {
    if (output.loader.joinable()) {
        output.loader.join();
    }
}

void loadAndStartMusic() {
    loadWaves();
    const GameSoundRow& music = gameSounds[static_cast<size_t>(GameSound::music)];
    output.mixer->play(output.waves[static_cast<size_t>(GameSound::music)], music.loops,
                       music.speed, output.musicVolume, 0.0f, &output.musicSound);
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
    output.mixer = std::make_unique<Mixer>(outputChannels);
    // Silence until the music is added: a sound is heard from the next buffer on.
    SDL_PauseAudioDevice(output.device, 0);
    output.loader = std::thread(loadAndStartMusic);
}

void playEffect(GameSound effect) {
    finishLoading();
    if (output.mixer != nullptr) {
        const GameSoundRow& row = gameSounds[static_cast<size_t>(effect)];
        output.mixer->play(output.waves[static_cast<size_t>(effect)], row.loops, row.speed,
                           output.effectsVolume, 0.0f, nullptr);
    }
}

void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    finishLoading();
    output.musicVolume = static_cast<float>(std::clamp(musicPercent, 0, 100)) / 100;
    output.effectsVolume = static_cast<float>(std::clamp(effectsPercent, 0, 100)) / 100;
    if (output.mixer != nullptr) {
        output.mixer->setVolume(output.musicSound, output.musicVolume);
    }
}

void setOutputMuted(bool muted) {
    output.muted = muted;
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
    output.mixer.reset();
    output.waves.fill(-1);
    output.musicSound = -1;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tarblaze
