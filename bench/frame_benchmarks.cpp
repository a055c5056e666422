// The frame of a normal tick and of a finished game, drawn by our renderer, by SDL2's
// software surfaces, and the memory traffic no drawing of it can avoid.

#include <algorithm>
#include <cstring>
#include <string>

#include "bench/benchmarks.h"
#include "bench/game_position.h"
#include "bench/measure.h"
#include "bench/sdl_frame.h"
#include "bench/summary.h"
#include "game/game_state.h"
#include "game/tick.h"
#include "video/image.h"

namespace tarblaze {

namespace {

constexpr double shortestTickSeconds = 0.005;
const std::string limitName = "frame/limit: memset + memcpy";
const std::string copyLimitName = "frame/limit: memcpy alone";

// Copying the road's visible rows, after clearing every pixel or not: the bytes each frame
// must write and read at the least, and what is left once no clear is written.
void frameLimit(benchmark::State& state, bool clear) {
    const DrawList& calls = normalPosition().calls;
    uint32_t* const target = frameBufferPixels();
    measure(state, [&] {
        if (clear) {
            std::memset(target, 0, size_t{frameWidth} * frameHeight * sizeof(uint32_t));
        }
        for (const DrawCall& road : {calls[0], calls[1]}) {
            const auto top = static_cast<int32_t>(road.y);
            const int32_t first = std::max(top, 0);
            const int32_t end = std::min(top + road.image->height, frameHeight);
            if (first < end) {
                std::memcpy(target + first * frameWidth,
                            road.image->pixels.data() + (first - top) * frameWidth,
                            size_t{frameWidth} * (end - first) * sizeof(uint32_t));
            }
        }
    });
}

void normalFrame(benchmark::State& state) {
    const DrawList& calls = normalPosition().calls;
    state.SetLabel(normalPosition().description);
    measure(state, [&] { drawWithRenderer(calls); });
}

// The real tick of a finished game: clear, the scrolling road, the game-over picture.
void gameOverFrame(benchmark::State& state) {
    restoreNormalPosition();
    gameOver = true;
    scoreHandedOff = true;
    measure(state, [] { gameTick({}); });
    restoreNormalPosition();
}

// The whole normal tick, game step included, run again and again from the same position.
void normalTick(benchmark::State& state) {
    measure(state, [] {
        restoreNormalPosition();
        gameTick(pilotInput());
    });
    restoreNormalPosition();
}

SdlFrame& sdlNormalFrame() {
    static SdlFrame frame(normalPosition().calls);
    return frame;
}

SdlFrame& sdlGameOverFrame() {
    static SdlFrame frame(gameOverCalls());
    return frame;
}

struct SdlWay {
    const char* name;
    SdlFrame::Blit blit;
    SdlFrame::Clear clear;
};
constexpr SdlWay sdlWays[] = {
    {"SDL2 keyed blit, SDL fill", SdlFrame::Blit::keyed, SdlFrame::Clear::sdlFill},
    {"SDL2 keyed blit, memset", SdlFrame::Blit::keyed, SdlFrame::Clear::memsetToZero},
    {"SDL2 RLE blit, SDL fill", SdlFrame::Blit::runLengthEncoded, SdlFrame::Clear::sdlFill},
    {"SDL2 RLE blit, memset", SdlFrame::Blit::runLengthEncoded, SdlFrame::Clear::memsetToZero},
};

// The peer draws the frame our renderer draws: the same pixels, all 32 bits of them
// unless its clear is a memset, which leaves a different top byte where nothing covers.
bool sameFrame(SdlFrame& sdl, const SdlWay& way, const DrawList& calls) {
    drawWithRenderer(calls);
    sdl.draw(way.blit, way.clear);
    return differingPixels(sdl.pixels(), frameBufferPixels(),
                           way.clear == SdlFrame::Clear::memsetToZero) == 0;
}

void sdlFrame(benchmark::State& state, SdlFrame& (*frame)(), const DrawList& calls,
              const SdlWay& way) {
    SdlFrame& sdl = frame();
    if (!sameFrame(sdl, way, calls)) {
        state.SkipWithError("SDL2 draws a different frame");
        return;
    }
    measure(state, [&] { sdl.draw(way.blit, way.clear); });
}

}  // namespace

void registerFrameBenchmarks() {
    benchmark::RegisterBenchmark(limitName.c_str(), frameLimit, true);
    benchmark::RegisterBenchmark(copyLimitName.c_str(), frameLimit, false);
    benchmark::RegisterBenchmark("frame/normal tick/tarblaze", normalFrame);
    benchmark::RegisterBenchmark("frame/game over/tarblaze", gameOverFrame);
    benchmark::RegisterBenchmark("tick/normal/tarblaze", normalTick);

    const Goals frameGoals{
        .atMostTimesFloor = 1.5, .atLeastTimesPeerSpeed = 2.0, .allocationFree = true};
    Figure normal{.label = "normal-tick frame",
                  .measured = "frame/normal tick/tarblaze",
                  .floors = {limitName, copyLimitName},
                  .budgetSeconds = shortestTickSeconds,
                  .budgetLabel = "5 ms tick",
                  .goals = frameGoals};
    Figure gameOver = normal;
    gameOver.label = "game-over frame (the real tick)";
    gameOver.measured = "frame/game over/tarblaze";
    for (const SdlWay& way : sdlWays) {
        normal.peers.push_back(std::string("frame/normal tick/") + way.name);
        benchmark::RegisterBenchmark(normal.peers.back().c_str(), [&way](benchmark::State& s) {
            sdlFrame(s, sdlNormalFrame, normalPosition().calls, way);
        });
        gameOver.peers.push_back(std::string("frame/game over/") + way.name);
        benchmark::RegisterBenchmark(gameOver.peers.back().c_str(), [&way](benchmark::State& s) {
            sdlFrame(s, sdlGameOverFrame, gameOverCalls(), way);
        });
    }
    addFigure(normal);
    addFigure(gameOver);
    Figure tick = normal;
    tick.label = "normal tick: game step and frame";
    tick.measured = "tick/normal/tarblaze";
    tick.peers.clear();
    tick.goals = {.allocationFree = true};
    addFigure(tick);
    ;
}

}  // namespace tarblaze
