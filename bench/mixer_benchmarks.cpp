// One mixing pass of a buffer with 1 to 128 playing sounds, by our mixer and by SDL2's
// SDL_MixAudioFormat, against the 42.7 ms of sound the buffer holds and, at speed 1,
// against reading the samples and writing the output. The sounds share the game's five
// waves, which keeps what a pass reads in the cache, or each has a wave of its own, as a
// game with many different sounds would.

#include <emmintrin.h>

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
constexpr size_t mostSounds = Mixer::maxSoundsPerBuffer;
constexpr size_t distinctWaveFrames = 2 * 48000;
constexpr size_t prefetchedSteps = 128;  // of 16 bytes: as far ahead as the mixer looks
using Buffer = std::array<int16_t, 2 * framesPerBuffer>;
using Waves = std::vector<std::vector<int16_t>>;

struct Mix {
    std::string name;
    const Waves* waves;                 // what the mixer holds, in handle order
    std::vector<SdlMix::Sound> sounds;  // wave and speed of each playing sound
};

// One wave per sound: two seconds of the music each, from places of its own, each in
// memory of its own.
const Waves& distinctWaves() {
    static const Waves waves = [] {
        const std::vector<int16_t>& music = convertedGameWaves()[0];
        const size_t musicFrames = music.size() / 2;
        Waves made;
        for (size_t i = 0; i < mostSounds; ++i) {
            const size_t first = (i * 7919 * 48) % (musicFrames - distinctWaveFrames);
            made.emplace_back(music.begin() + 2 * first,
                              music.begin() + 2 * (first + distinctWaveFrames));
        }
        return made;
    }();
    return waves;
}

// count sounds at one speed, taking the game's five waves in turn, or a wave each.
Mix sameSpeed(int count, float speed, bool distinct) {
    char name[64];
    std::snprintf(name, sizeof name, "%d sound%s at speed %.1f%s", count, count == 1 ? "" : "s",
                  speed, distinct ? ", a wave each" : "");
    const Waves& waves = distinct ? distinctWaves() : convertedGameWaves();
    Mix mix{name, &waves, {}};
    for (int i = 0; i < count; ++i) {
        mix.sounds.push_back({&waves[i % waves.size()], speed});
    }
    return mix;
}

// The music and fifteen effects, each at the speed the game plays it.
Mix gameSpeeds() {
    Mix mix{"16 sounds as the game plays them", &convertedGameWaves(), {}};
    for (size_t i = 0; i < 16; ++i) {
        const size_t wave = i == 0 ? 0 : 1 + (i - 1) % (std::size(gameSounds) - 1);
        mix.sounds.push_back({&convertedGameWaves()[wave], gameSounds[wave].speed});
    }
    return mix;
}

// Every sound loops, so that each pass mixes all of them however long the run.
std::unique_ptr<Mixer> mixerPlaying(const Mix& mix) {
    auto mixer = std::make_unique<Mixer>(gameOutput.channels);
    for (const std::vector<int16_t>& wave : *mix.waves) {
        mixer->addWave(wave);
    }
    for (const SdlMix::Sound& sound : mix.sounds) {
        const auto wave = static_cast<int32_t>(sound.wave - mix.waves->data());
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

// The memory traffic of a pass at speed 1: each sound's next 2048 frames read, 16 bytes
// a step with next to no arithmetic and the lines asked for ahead as the mixer does, and
// the output written once.
void memoryFloor(benchmark::State& state, const Mix& mix) {
    std::vector<size_t> positions(mix.sounds.size(), 0);  // in frames
    Buffer out{};
    measure(state, [&] {
        __m128i seen = _mm_setzero_si128();
        for (size_t s = 0; s < mix.sounds.size(); ++s) {
            const std::vector<int16_t>& wave = *mix.sounds[s].wave;
            const size_t frames = wave.size() / 2;
            for (size_t done = 0; done < framesPerBuffer;) {
                const size_t run = std::min(framesPerBuffer - done, frames - positions[s]);
                const auto* from = reinterpret_cast<const __m128i*>(wave.data() + 2 * positions[s]);
                const size_t steps = run / 4;
                for (size_t i = 0; i < std::min<size_t>(steps, prefetchedSteps); i += 4) {
                    _mm_prefetch(reinterpret_cast<const char*>(from + i), _MM_HINT_T0);
                }
                for (size_t i = 0; i < steps; ++i) {
                    if (i % 4 == 0) {
                        _mm_prefetch(reinterpret_cast<const char*>(from + i + prefetchedSteps),
                                     _MM_HINT_T0);
                    }
                    seen = _mm_or_si128(seen, _mm_loadu_si128(from + i));
                }
                done += run;
                positions[s] = (positions[s] + run) % frames;
            }
        }
        for (size_t i = 0; i < out.size(); i += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), seen);
        }
        benchmark::DoNotOptimize(out.data());
    });
}

}  // namespace

void registerMixerBenchmarks() {
    static std::vector<Mix> mixes;
    for (int count : {1, 4, 16, 128}) {
        for (float speed : {1.0f, 1.8f}) {
            mixes.push_back(sameSpeed(count, speed, false));
        }
    }
    for (int count : {16, 128}) {
        for (float speed : {1.0f, 1.8f}) {
            mixes.push_back(sameSpeed(count, speed, true));
        }
    }
    mixes.push_back(gameSpeeds());
    for (const Mix& mix : mixes) {
        const std::string ours = "mix/" + mix.name + "/tarblaze";
        const std::string peer = "mix/" + mix.name + "/SDL2 gather + SDL_MixAudioFormat";
        benchmark::RegisterBenchmark(ours.c_str(), [&mix](benchmark::State& s) { ourMix(s, mix); });
        benchmark::RegisterBenchmark(peer.c_str(), [&mix](benchmark::State& s) { sdlMix(s, mix); });
        Figure figure{.label = "mix: " + mix.name,
                      .measured = ours,
                      .budgetSeconds = bufferSeconds,
                      .budgetLabel = "real time",
                      .peers = {peer},
                      .goals = {.allocationFree = true}};
        const bool theGames = &mix == &mixes.back();
        const bool atSpeedOne = !theGames && mix.sounds.front().speed == 1.0f;
        if (atSpeedOne) {
            const std::string floor = "mix/" + mix.name + "/floor: read the samples, write";
            benchmark::RegisterBenchmark(floor.c_str(),
                                         [&mix](benchmark::State& s) { memoryFloor(s, mix); });
            figure.floors = {floor};
        }
        if (atSpeedOne && mix.sounds.size() == 16) {
            figure.goals.atMostTimesFloor = 3;
        }
        if (atSpeedOne && mix.sounds.size() == mostSounds && mix.waves == &distinctWaves()) {
            figure.goals.atLeastTimesBudget = 300;
        }
        if (theGames) {
            figure.goals.atLeastTimesPeerSpeed = 3;
            figure.goals.atLeastTimesBudget = 1000;
        }
        addFigure(figure);
    }
}

}  // namespace tarblaze
