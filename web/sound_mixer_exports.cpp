// The mixer's half of sound.wasm: the game's sound bank (audio/game_sound_bank.h) run by
// the page's audio output, in its AudioWorklet (web/page/sound_worklet.js), or on the
// page's thread where there is none. The page hands it the waves as they are made
// (converted on the worker, by this same module) and the game's effect requests and
// levels as they come.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/game_sound_bank.h"
#include "audio/game_sounds.h"
#include "audio/wave_file.h"

using namespace tarblaze;

namespace {

GameSoundBank bank;
std::vector<uint8_t> waveRoom;
std::vector<int16_t> converted;  // by tb_convert_wave, or to be taken by tb_samples_made
std::vector<int16_t> mixed;

bool isGameSound(int sound) {
    return sound >= 0 && static_cast<size_t>(sound) < gameSoundCount;
}

}  // namespace

extern "C" {

// Room for a wave file of size bytes, for the page to write into; null for a size no
// wave file has.
EMSCRIPTEN_KEEPALIVE uint8_t* tb_wave_room(int size) {
    if (size < 1 || static_cast<size_t>(size) > largestWaveFileBytes) {
        return nullptr;
    }
    waveRoom.assign(static_cast<size_t>(size), 0);
    return waveRoom.data();
}

// The wave file in the room converted to the mixer's samples, tb_converted_size() of
// them (none for a file the mixer does not take); they stay until the next call. The
// page's worker converts, so that the audio thread only takes the samples.
EMSCRIPTEN_KEEPALIVE const int16_t* tb_convert_wave() {
    converted = convertWaveFile(waveRoom, gameOutputFormat);
    std::vector<uint8_t>().swap(waveRoom);
    return converted.data();
}

EMSCRIPTEN_KEEPALIVE int tb_converted_size() {
    return static_cast<int>(converted.size());
}

// Room for count converted samples, for the page to write into; null for none or for
// more than any wave has.
EMSCRIPTEN_KEEPALIVE int16_t* tb_samples_room(int count) {
    constexpr int64_t mostSamples = longestWaveSeconds * outputRate * outputChannels;
    if (count < 1 || count > mostSamples) {
        return nullptr;
    }
    converted.assign(static_cast<size_t>(count), 0);
    return converted.data();
}

// The samples in the room are the sound's (a GameSound's index); the music starts with
// them. 1 when the sound can play.
EMSCRIPTEN_KEEPALIVE int tb_samples_made(int sound) {
    if (!isGameSound(sound) || converted.empty()) {
        return 0;
    }
    if (!bank.started()) {
        bank.start();
    }
    const auto which = static_cast<GameSound>(sound);
    if (which == GameSound::music && bank.musicPlays()) {
        return 0;
    }
    bank.addConvertedWave(which, std::exchange(converted, {}));
    return which != GameSound::music || bank.startMusic() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tb_play_effect(int sound) {
    if (isGameSound(sound) && static_cast<GameSound>(sound) != GameSound::music) {
        bank.playEffect(static_cast<GameSound>(sound));
    }
}

EMSCRIPTEN_KEEPALIVE void tb_set_levels(int musicPercent, int effectsPercent, int muted) {
    bank.setVolumes(musicPercent, effectsPercent);
    bank.setMuted(muted != 0);
}

// Mixes frames of interleaved 16-bit stereo at 48 kHz (silence before the first wave);
// they stay until the next call.
EMSCRIPTEN_KEEPALIVE const int16_t* tb_mix(int frames) {
    mixed.resize(static_cast<size_t>(frames > 0 ? frames : 0) * outputChannels);
    bank.mix(mixed.data(), mixed.size() / outputChannels);
    return mixed.data();
}

}  // extern "C"
