// One mixing pass of a buffer with 1 to 128 playing sounds, by our mixer and by SDL2's
// SDL_MixAudioFormat, against the 42.7 ms of sound the buffer holds and, at speed 1,
// against reading the samples and writing the output. The sounds share the game's five
// waves, which keeps what a pass reads in the cache, or each has a wave of its own, as a
// game with many different sounds would.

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
#include "bench/workloads.h"

namespace tarblaze {

namespace {

constexpr double bufferSeconds = double{framesPerBuffer} / gameOutput.rate;

void ourMix(benchmark::State& state, const Mix& mix) {
    const std::unique_ptr<Mixer> mixer = mixerPlaying(mix);
    if (mix.sounds.size() == 1) {
        // One sound sums without clipping, so both mixers must give the same samples.
        SdlMix peer(mix.sounds);
        MixBuffer ours{}, theirs{};
        mixer->mix(ours.data(), framesPerBuffer);
        peer.mix(theirs.data(), framesPerBuffer);
        if (ours != theirs) {
            state.SkipWithError("SDL2 mixes different samples");
            return;
        }
    }
    MixBuffer out{};
    measure(state, [&] {
        mixer->mix(out.data(), framesPerBuffer);
        benchmark::DoNotOptimize(out.data());
    });
}

void sdlMix(benchmark::State& state, const Mix& mix) {
    SdlMix peer(mix.sounds);
    MixBuffer out{};
    peer.mix(out.data(), framesPerBuffer);  // its scratch buffer, once
    measure(state, [&] {
        peer.mix(out.data(), framesPerBuffer);
        benchmark::DoNotOptimize(out.data());
    });
}

void memoryFloor(benchmark::State& state, const Mix& mix) {
    MixFloor floor(mix);
    MixBuffer out{};
    measure(state, [&] {
        floor.pass(out);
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
        if (atSpeedOne && mix.sounds.size() == Mixer::maxSoundsPerBuffer &&
            mix.waves == &distinctWaves()) {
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
