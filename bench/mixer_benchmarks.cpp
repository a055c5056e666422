// One mixing pass of a buffer with 1 to 128 playing sounds, by our mixer and by SDL2's
// SDL_MixAudioFormat, against the 42.7 ms of sound the buffer holds.

#include <array>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "bench/benchmarks.h"
#include "bench/game_waves.h"
#include "bench/measure.h"
#include "bench/sdl_mix.h"
#include "bench/summary.h"

namespace tarblaze {

namespace {

constexpr double bufferSeconds = double{framesPerBuffer} / gameOutput.rate;
using Buffer = std::array<int16_t, 2 * framesPerBuffer>;

struct Mix {
    std::string name;
    std::vector<SdlMix::Sound> sounds;  // wave and speed of each playing sound
};

// count sounds at one speed, taking the game's five waves in turn.
Mix sameSpeed(int count, float speed) {
    char name[48];
    std::snprintf(name, sizeof name, "%d sound%s at speed %.1f", count, count == 1 ? "" : "s",
                  speed);
    Mix mix{name, {}};
    for (int i = 0; i < count; ++i) {
        mix.sounds.push_back({&convertedGameWaves()[i % std::size(gameWaves)], speed});
    }
    return mix;
}

// The music and fifteen effects, each at the speed the game plays it.
Mix gameSpeeds() {
    Mix mix{"16 sounds as the game plays them", {}};
    for (size_t i = 0; i < 16; ++i) {
        const size_t wave = i == 0 ? 0 : 1 + (i - 1) % (std::size(gameWaves) - 1);
        mix.sounds.push_back({&convertedGameWaves()[wave], gameWaves[wave].speed});
    }
    return mix;
}

// Every sound loops, so that each pass mixes all of them however long the run.
std::unique_ptr<Mixer> mixerPlaying(const Mix& mix) {
    auto mixer = std::make_unique<Mixer>(gameOutput.channels);
    for (const std::vector<int16_t>& wave : convertedGameWaves()) {
        mixer->addWave(wave);
    }
    for (const SdlMix::Sound& sound : mix.sounds) {
        const auto wave = static_cast<int32_t>(sound.wave - convertedGameWaves().data());
        mixer->play(wave, -1, sound.speed, 1.0f, 0.0f, nullptr);
    }
    return mixer;
}

void ourMix(benchmark::State& state, const Mix& mix) {
    const std::unique_ptr<Mixer> mixer = mixerPlaying(mix);
    if (mix.sounds.size() == 1) {
        // One sound sums without clipping, so both mixers must give the same samples.
        SdlMix peer(mix.sounds);
        Buffer ours{}, theirs{};
        mixer->mix(ours.data(), framesPerBuffer);
        peer.mix(theirs.data(), framesPerBuffer);
        if (ours != theirs) {
            state.SkipWithError("SDL2 mixes different samples");
            return;
        }
    }
    Buffer out{};
    measure(state, [&] {
        mixer->mix(out.data(), framesPerBuffer);
        benchmark::DoNotOptimize(out.data());
    });
}

void sdlMix(benchmark::State& state, const Mix& mix) {
    SdlMix peer(mix.sounds);
    Buffer out{};
    peer.mix(out.data(), framesPerBuffer);  // its scratch buffer, once
    measure(state, [&] {
        peer.mix(out.data(), framesPerBuffer);
        benchmark::DoNotOptimize(out.data());
    });
}

}  // namespace

void registerMixerBenchmarks() {
    static std::vector<Mix> mixes;
    for (int count : {1, 4, 16, 128}) {
        for (float speed : {1.0f, 1.8f}) {
            mixes.push_back(sameSpeed(count, speed));
        }
    }
    mixes.push_back(gameSpeeds());
    for (const Mix& mix : mixes) {
        const std::string ours = "mix/" + mix.name + "/tarblaze";
        const std::string peer = "mix/" + mix.name + "/SDL2 gather + SDL_MixAudioFormat";
        benchmark::RegisterBenchmark(ours.c_str(), [&mix](benchmark::State& s) { ourMix(s, mix); });
        benchmark::RegisterBenchmark(peer.c_str(), [&mix](benchmark::State& s) { sdlMix(s, mix); });
        const bool theGames = &mix == &mixes.back();
        addFigure({.label = "mix: " + mix.name,
                   .measured = ours,
                   .budgetSeconds = bufferSeconds,
                   .budgetLabel = "real time",
                   .peers = {peer},
                   .goals = theGames ? Goals{.atLeastTimesPeerSpeed = 1.0,
                                             .atLeastTimesBudget = 1000,
                                             .allocationFree = true}
                                     : Goals{.allocationFree = true}});
    }
}

}  // namespace tarblaze
