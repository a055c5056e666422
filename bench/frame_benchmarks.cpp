// The frame of a normal tick, of the same tick with a road that has scattered
// transparent pixels, with more sprites, and of a finished game: drawn by our renderer
// and handed out as a presented frame must be, drawn by SDL2's software surfaces given
// the same freedoms, and the road copy that no drawing of it can avoid.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchmarks.h"
#include "bench/game_position.h"
#include "bench/measure.h"
#include "bench/scenes.h"
#include "bench/sdl_frame.h"
#include "bench/summary.h"
#include "bench/workloads.h"
#include "game/game_state.h"
#include "game/tick.h"
#include "video/image.h"

namespace tarblaze {

namespace {

constexpr double shortestTickSeconds = 0.005;
const std::string floorName = "frame/floor: memcpy of the road's visible rows";

// What each frame must write and read at the least: the road's visible rows, copied.
void roadCopy(benchmark::State& state) {
    useFrameBufferOfThePosition();
    measure(state, copyRoadRows);
}

// Drawn and handed out, as the paint that presents it takes it.
void ourFrame(benchmark::State& state, const DrawList& calls) {
    useFrameBufferOfThePosition();
    measure(state, [&] { drawFrame(calls); });
}

// The real tick of a finished game: clear, the scrolling road, the game-over picture.
void gameOverFrame(benchmark::State& state) {
    useFrameBufferOfThePosition();
    restoreNormalPosition();
    gameOver = true;
    scoreHandedOff = true;
    measure(state, [] {
        gameTick({});
        benchmark::DoNotOptimize(frameBufferPixels());
    });
    restoreNormalPosition();
}

// The whole normal tick, game step included, run again and again from the same position.
void normalTick(benchmark::State& state) {
    useFrameBufferOfThePosition();
    measure(state, [] {
        restoreNormalPosition();
        gameTick(pilotInput());
        benchmark::DoNotOptimize(frameBufferPixels());
    });
    restoreNormalPosition();
}

struct SdlWay {
    const char* name;
    SdlFrame::Blit blit;
    SdlFrame::Clear clear;
    SdlFrame::ClearedRows rows;
};
constexpr SdlWay sdlWays[] = {
    {"SDL2 keyed blit, SDL fill", SdlFrame::Blit::keyed, SdlFrame::Clear::sdlFill,
     SdlFrame::ClearedRows::all},
    {"SDL2 keyed blit, memset", SdlFrame::Blit::keyed, SdlFrame::Clear::memsetToZero,
     SdlFrame::ClearedRows::all},
    {"SDL2 RLE blit, SDL fill", SdlFrame::Blit::runLengthEncoded, SdlFrame::Clear::sdlFill,
     SdlFrame::ClearedRows::all},
    {"SDL2 RLE blit, memset", SdlFrame::Blit::runLengthEncoded, SdlFrame::Clear::memsetToZero,
     SdlFrame::ClearedRows::all},
    {"SDL2 keyed blit, SDL fill of uncovered rows", SdlFrame::Blit::keyed, SdlFrame::Clear::sdlFill,
     SdlFrame::ClearedRows::uncovered},
    {"SDL2 keyed blit, memset of uncovered rows", SdlFrame::Blit::keyed,
     SdlFrame::Clear::memsetToZero, SdlFrame::ClearedRows::uncovered},
    {"SDL2 RLE blit, SDL fill of uncovered rows", SdlFrame::Blit::runLengthEncoded,
     SdlFrame::Clear::sdlFill, SdlFrame::ClearedRows::uncovered},
    {"SDL2 RLE blit, memset of uncovered rows", SdlFrame::Blit::runLengthEncoded,
     SdlFrame::Clear::memsetToZero, SdlFrame::ClearedRows::uncovered},
};
// With many sprites only the fastest ways are run.
constexpr const SdlWay* fastestSdlWays[] = {&sdlWays[5], &sdlWays[7]};

// The peer draws the frame our renderer draws, over whatever its frame held before: the
// same pixels, all 32 bits of them unless its clear is a memset, which leaves a
// different top byte where nothing covers.
bool sameFrame(SdlFrame& sdl, const SdlWay& way, const DrawList& calls) {
    drawWithRenderer(calls);
    sdl.scribble();
    sdl.draw(way.blit, way.clear, way.rows);
    return differingPixels(sdl.pixels(), frameBufferPixels(),
                           way.clear == SdlFrame::Clear::memsetToZero) == 0;
}

void sdlFrame(benchmark::State& state, const DrawList& calls, const SdlWay& way) {
    useFrameBufferOfThePosition();
    SdlFrame sdl(calls);
    if (!sameFrame(sdl, way, calls)) {
        state.SkipWithError("SDL2 draws a different frame");
        return;
    }
    measure(state, [&] { sdl.draw(way.blit, way.clear, way.rows); });
}

// A scene's calls, found when its benchmarks first run.
using Scene = DrawList (*)();

DrawList normalScene() {
    return normalPosition().calls;
}
DrawList gappedScene() {
    return withGappedRoad(normalPosition().calls);
}
template <int32_t Extra>
DrawList crowdedScene() {
    return withMoreSprites(normalPosition().calls, Extra);
}

const DrawList& callsOf(Scene scene) {
    static std::vector<std::pair<Scene, DrawList>> known;
    for (const auto& [which, calls] : known) {
        if (which == scene) {
            return calls;
        }
    }
    return known.emplace_back(scene, scene()).second;
}

void registerPeers(Figure& figure, const std::string& prefix, Scene scene,
                   const std::vector<const SdlWay*>& ways) {
    for (const SdlWay* way : ways) {
        figure.peers.push_back(prefix + way->name);
        benchmark::RegisterBenchmark(
            figure.peers.back().c_str(),
            [scene, way](benchmark::State& s) { sdlFrame(s, callsOf(scene), *way); });
    }
}

std::vector<const SdlWay*> allSdlWays() {
    std::vector<const SdlWay*> ways;
    for (const SdlWay& way : sdlWays) {
        ways.push_back(&way);
    }
    return ways;
}

DrawList gameOverScene() {
    return gameOverCalls();
}

// A figure held against the road copy and the shortest tick the game runs.
Figure againstTheTick(std::string label, std::string measured, Goals goals) {
    return {.label = std::move(label),
            .measured = std::move(measured),
            .floors = {floorName},
            .budgetSeconds = shortestTickSeconds,
            .budgetLabel = "5 ms tick",
            .goals = goals};
}

}  // namespace

void registerFrameBenchmarks() {
    benchmark::RegisterBenchmark(floorName.c_str(), roadCopy);
    const Goals atTheFloor{
        .atMostTimesFloor = 1.25, .atLeastTimesPeerSpeed = 1.0, .allocationFree = true};

    struct OurScene {
        const char* label;
        const char* name;
        Scene scene;
        Goals goals;
        std::vector<const SdlWay*> ways;
    };
    const OurScene scenes[] = {
        {"normal-tick frame", "frame/normal tick/", normalScene, atTheFloor, allSdlWays()},
        {"normal-tick frame, road 3% transparent", "frame/normal tick, gapped road/", gappedScene,
         atTheFloor, allSdlWays()},
        {"frame with 16 more sprites",
         "frame/16 more sprites/",
         crowdedScene<16>,
         {.allocationFree = true},
         {std::begin(fastestSdlWays), std::end(fastestSdlWays)}},
        {"frame with 64 more sprites",
         "frame/64 more sprites/",
         crowdedScene<64>,
         {.allocationFree = true},
         {std::begin(fastestSdlWays), std::end(fastestSdlWays)}},
        {"frame with 256 more sprites",
         "frame/256 more sprites/",
         crowdedScene<256>,
         {.allocationFree = true},
         {std::begin(fastestSdlWays), std::end(fastestSdlWays)}},
    };
    for (const OurScene& scene : scenes) {
        Figure figure =
            againstTheTick(scene.label, std::string(scene.name) + "tarblaze", scene.goals);
        const Scene which = scene.scene;
        benchmark::RegisterBenchmark(figure.measured.c_str(),
                                     [which](benchmark::State& s) { ourFrame(s, callsOf(which)); });
        registerPeers(figure, scene.name, scene.scene, scene.ways);
        addFigure(figure);
    }

    Figure gameOverFigure =
        againstTheTick("game-over frame (the real tick)", "frame/game over/tarblaze",
                       {.atLeastTimesPeerSpeed = 1.0, .allocationFree = true});
    benchmark::RegisterBenchmark(gameOverFigure.measured.c_str(), gameOverFrame);
    registerPeers(gameOverFigure, "frame/game over/", gameOverScene, allSdlWays());
    addFigure(gameOverFigure);

    Figure tick = againstTheTick("normal tick: game step and frame", "tick/normal/tarblaze",
                                 {.allocationFree = true});
    benchmark::RegisterBenchmark(tick.measured.c_str(), normalTick);
    addFigure(tick);
}

}  // namespace tarblaze
