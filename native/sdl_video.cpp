// What it implements: native/sdl_video.h with SDL's window, renderer and one streaming
// texture. What it does not: drawing, which the renderer and the window picture do in
// our own pixels; this only copies them out.

#include "native/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "video/window_scale.h"

namespace tarblaze {

namespace {

struct GameWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t scale = 1;
};

GameWindow game;

bool fail(const char* what) {
    std::fprintf(stderr, "tarblaze: %s: %s\n", what, SDL_GetError());
    closeGameWindow();
    return false;
}

int32_t displayHeight() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return 0;
    }
    return mode.h;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Vsync where there is one; a renderer without it still shows every frame.
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return renderer;
    }
    return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

bool openGameWindow(int32_t pictureWidth, int32_t pictureHeight, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarblaze: no display: %s\n", SDL_GetError());
        return false;
    }
    game.pictureWidth = pictureWidth;
    game.pictureHeight = pictureHeight;
    game.scale = options.scale > 0 ? options.scale : defaultScale(displayHeight(), pictureHeight);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    game.window = SDL_CreateWindow("Tarblaze", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   pictureWidth * game.scale, pictureHeight * game.scale, flags);
    if (game.window == nullptr) {
        return fail("no window");
    }
    SDL_SetWindowMinimumSize(game.window, pictureWidth, pictureHeight);
    game.renderer = createRenderer(game.window);
    if (game.renderer == nullptr) {
        return fail("no renderer");
    }
    game.texture = SDL_CreateTexture(game.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, pictureWidth, pictureHeight);
    if (game.texture == nullptr) {
        return fail("no texture");
    }
    // The top byte of a drawn pixel is 0: it must not be taken for transparency.
    SDL_SetTextureBlendMode(game.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(game.texture, SDL_ScaleModeNearest);
    return true;
}

void closeGameWindow() {
    if (game.texture != nullptr) {
        SDL_DestroyTexture(game.texture);
    }
    if (game.renderer != nullptr) {
        SDL_DestroyRenderer(game.renderer);
    }
    if (game.window != nullptr) {
        SDL_DestroyWindow(game.window);
    }
    game = GameWindow{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void presentPicture(const PixelCanvas& picture) {
    if (game.texture == nullptr || picture.width != game.pictureWidth ||
        picture.height != game.pictureHeight) {
        return;
    }
    SDL_UpdateTexture(game.texture, nullptr, picture.pixels.data(),
                      picture.width * static_cast<int>(sizeof(uint32_t)));
    // Drawable pixels, which on a high-DPI display are more than the window's points.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(game.renderer, &outputWidth, &outputHeight);
    const ScreenRect place = letterbox(outputWidth, outputHeight, picture.width, picture.height);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(game.renderer, 0, 0, 0, 255);
    SDL_RenderClear(game.renderer);
    SDL_RenderCopy(game.renderer, game.texture, nullptr, &target);
    SDL_RenderPresent(game.renderer);
}

void setWindowScale(int32_t scale) {
    game.scale = std::max(scale, 1);
    if (game.window != nullptr && !isFullscreen()) {
        SDL_SetWindowSize(game.window, game.pictureWidth * game.scale,
                          game.pictureHeight * game.scale);
    }
}

int32_t windowScale() {
    return game.scale;
}

void setFullscreen(bool fullscreen) {
    if (game.window == nullptr) {
        return;
    }
    SDL_SetWindowFullscreen(game.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) {
        setWindowScale(game.scale);
    }
}

bool isFullscreen() {
    return game.window != nullptr &&
           (SDL_GetWindowFlags(game.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

uint32_t gameWindowId() {
    return game.window != nullptr ? SDL_GetWindowID(game.window) : 0;
}

}  // namespace tarblaze
