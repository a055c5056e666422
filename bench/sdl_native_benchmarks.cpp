// The native game's own costs, in SDL's offscreen window with the software renderer:
// its start-up up to the first presented frame, and presenting one frame (composing the
// window picture and handing it to SDL), each against the same work done by SDL alone.
// Registered as the program starts, beside the benchmarks that main registers.

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "bench/measure.h"
#include "bench/summary.h"
#include "native/sdl_game.h"
#include "native/sdl_video.h"
#include "native/settings_file.h"
#include "ui/window_picture.h"

namespace tarblaze {

namespace {

constexpr double startUpBudgetSeconds = 0.100;
constexpr double shortestTickSeconds = 0.005;
constexpr int presentScale = 2;

// No display, sound, settings or scores of the machine's own take part.
void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

NativeGameOptions benchOptions() {
    NativeGameOptions options;
    options.settings = defaultSettings();
    options.settings.scale = presentScale;
    options.seed = 20240611;
    return options;
}

void startUp(benchmark::State& state) {
    useOffscreenDrivers();
    const NativeGameOptions options = benchOptions();
    measure(state, [&] {
        if (!startNativeGame(options)) {
            state.SkipWithError("the native game did not start");
            return;
        }
        state.PauseTiming();
        stopNativeGame();
        state.ResumeTiming();
    });
}

// SDL alone: a window, its renderer and a streaming texture of the window picture's
// size, and one picture handed over and presented.
struct SdlWindow {
    SdlWindow() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("floor", 0, 0, windowPictureWidth * presentScale,
                                  windowPictureHeight * presentScale, 0);
        renderer = SDL_CreateRenderer(window, -1, 0);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    windowPictureWidth, windowPictureHeight);
    }
    ~SdlWindow() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void present(const std::vector<uint32_t>& picture) {
        SDL_UpdateTexture(texture, nullptr, picture.data(), windowPictureWidth * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

void startUpFloor(benchmark::State& state) {
    useOffscreenDrivers();
    const std::vector<uint32_t> picture(size_t{windowPictureWidth} * windowPictureHeight);
    measure(state, [&] {
        auto* window = new SdlWindow;
        window->present(picture);
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    });
}

void present(benchmark::State& state) {
    useOffscreenDrivers();
    if (!startNativeGame(benchOptions())) {
        state.SkipWithError("the native game did not start");
        return;
    }
    // The offscreen display (1024 by 768) holds only 1x: the window made 2x by hand, as a
    // player drags it.
    SDL_SetWindowSize(SDL_GetWindowFromID(gameWindowId()), windowPictureWidth * presentScale,
                      windowPictureHeight * presentScale);
    for (int tick = 0; tick < 200; ++tick) {
        runTickNow();  // the enemies on the road
    }
    measure(state, [] { presentNow(); });
    stopNativeGame();
}

void presentFloor(benchmark::State& state) {
    useOffscreenDrivers();
    SdlWindow window;
    const std::vector<uint32_t> picture(size_t{windowPictureWidth} * windowPictureHeight,
                                        0xFF404040);
    measure(state, [&] { window.present(picture); });
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("native start-up/tarblaze", startUp)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("native start-up/limit: SDL window and one present", startUpFloor)
        ->Unit(benchmark::kMillisecond);
    addFigure({.label = "native game: start-up to the first frame shown",
               .measured = "native start-up/tarblaze",
               .floors = {"native start-up/limit: SDL window and one present"},
               .budgetSeconds = startUpBudgetSeconds,
               .budgetLabel = "100 ms",
               .goals = {.atLeastTimesBudget = 1}});

    benchmark::RegisterBenchmark("native present/tarblaze", present)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("native present/limit: SDL texture update and present",
                                 presentFloor)
        ->Unit(benchmark::kMicrosecond);
    addFigure({.label = "native game: one frame composed and presented at 2x",
               .measured = "native present/tarblaze",
               .floors = {"native present/limit: SDL texture update and present"},
               .budgetSeconds = shortestTickSeconds,
               .budgetLabel = "a 5 ms tick",
               .goals = {.atMostTimesFloor = 1.5}});
    return true;
}();

}  // namespace

}  // namespace tarblaze
