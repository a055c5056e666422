// Load time: converting the game's waves, and the whole native start-up path from the
// embedded files to pictures and waves in memory.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "app/data_files.h"
#include "app/data_source.h"
#include "app/folders.h"
#include "audio/mixer.h"
#include "bench/benchmarks.h"
#include "bench/data_folder.h"
#include "bench/game_waves.h"
#include "bench/measure.h"
#include "bench/summary.h"
#include "game/actor.h"
#include "game/sprite.h"

namespace tarblaze {

namespace {

constexpr double startUpBudgetSeconds = 0.150;

// The pictures the game loads before its first tick: the explosion frames at the game
// thread's start, then everything newGame loads (the road twice, one look per enemy).
constexpr const char* startUpPictures[] = {
    assets::d0Bmp,  assets::d1Bmp,   assets::d2Bmp,    assets::plyBmp,  assets::hpackBmp,
    assets::psBmp,  assets::govrBmp, assets::govrWBmp, assets::roadBmp, assets::roadBmp,
    assets::en0Bmp, assets::en1Bmp,  assets::en2Bmp};

void convertWaves(benchmark::State& state, std::vector<const char*> files) {
    std::vector<std::span<const uint8_t>> bytes;
    for (const char* file : files) {
        bytes.push_back(assetBytes(file));
    }
    measure(state, [&] {
        for (std::span<const uint8_t> file : bytes) {
            benchmark::DoNotOptimize(convertWave(file, gameOutput).data());
        }
    });
}

// Writing the converted samples once: what any conversion must do at the least.
void writeConverted(benchmark::State& state, std::vector<const char*> files) {
    size_t bytes = 0;
    for (const char* file : files) {
        bytes += convertWave(assetBytes(file), gameOutput).size() * sizeof(int16_t);
    }
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    measure(state, [&] { std::memcpy(to.data(), from.data(), bytes); });
}

void startUp(benchmark::State& state) {
    prepareDataFolder();
    // As the Windows game loads them, whatever source the game positions used.
    readDataFromDataFolder();
    measure(state, [] {
        removeDataFiles();
        writeDataFiles();
        std::vector<Actor> pictures(std::size(startUpPictures));
        for (size_t i = 0; i < pictures.size(); ++i) {
            loadSprite(pictures[i], startUpPictures[i]);
        }
        Mixer mixer(gameOutput.channels);
        for (const GameSoundRow& wave : gameSounds) {
            mixer.addWave(loadWaveFile((soundFolder + wave.file).c_str(), gameOutput));
        }
    });
}

// Deleting, writing and reading back every data file with plain stdio: the file system's
// share of the start-up.
void startUpLimit(benchmark::State& state) {
    prepareDataFolder();
    std::vector<std::string> paths;
    size_t largest = 0;
    for (const AssetRow& row : assetTable()) {
        paths.push_back(dataFilePath(row.name));
        largest = std::max<size_t>(largest, row.size);
    }
    std::vector<uint8_t> readBack(largest);
    measure(state, [&] {
        for (size_t i = 0; i < paths.size(); ++i) {
            const AssetRow& row = assetTable()[i];
            std::remove(paths[i].c_str());
            std::FILE* file = std::fopen(paths[i].c_str(), "wb");
            std::fwrite(row.bytes, 1, row.size, file);
            std::fclose(file);
            file = std::fopen(paths[i].c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(readBack.data(), 1, row.size, file));
            std::fclose(file);
        }
    });
}

}  // namespace

void registerLoadBenchmarks() {
    // The music comes first, then the effects.
    const std::vector<const char*> music = {gameSounds[0].file};
    std::vector<const char*> effects;
    for (const GameSoundRow& wave : std::span(gameSounds).subspan(1)) {
        effects.push_back(wave.file);
    }
    for (const auto& [name, files] : {std::pair{"music", music}, std::pair{"effects", effects}}) {
        const std::string ours = std::string("wave conversion/") + name + "/tarblaze";
        const std::string limit = std::string("wave conversion/") + name + "/limit: memcpy";
        benchmark::RegisterBenchmark(ours.c_str(), convertWaves, files)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(limit.c_str(), writeConverted, files)
            ->Unit(benchmark::kMillisecond);
        addFigure({.label = std::string("wave conversion: ") + name,
                   .measured = ours,
                   .floors = {limit}});
    }
    benchmark::RegisterBenchmark("start-up/tarblaze", startUp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start-up/limit: stdio", startUpLimit)
        ->Unit(benchmark::kMillisecond);
    addFigure({.label = "native start-up: files, pictures, waves",
               .measured = "start-up/tarblaze",
               .floors = {"start-up/limit: stdio"},
               .budgetSeconds = startUpBudgetSeconds,
               .budgetLabel = "150 ms",
               .goals = {.atLeastTimesBudget = 1}});
}

}  // namespace tarblaze
