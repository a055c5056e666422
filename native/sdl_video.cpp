// What it implements: native/sdl_video.h with SDL's window, renderer and one streaming
// texture. What it does not: drawing, which the renderer and the window picture do in
// our own pixels; this only copies them out.

#include "native/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "native/sdl_window_icon.h"
#include "video/window_scale.h"

namespace tarblaze {

namespace {

// The class the desktop entry names in StartupWMClass, whatever the binary is called.
constexpr char windowClass[] = "tarblaze";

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

// SDL falls back to these when it finds no display; they show nothing to anyone.
bool isInvisibleFallback() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != '\0') {
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

// The display's usable area (without panels and docks) less the window's frame, in the
// display's coordinates: where the window's inside may go.
ScreenRect areaForInside() {
    const int display = std::max(SDL_GetWindowDisplayIndex(game.window), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return {0, 0, game.pictureWidth, game.pictureHeight};
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(game.window, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;  // not known before the window is shown
    }
    return {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
}

int32_t largestFittingScale() {
    const ScreenRect area = areaForInside();
    return largestScaleThatFits(area.width, area.height, game.pictureWidth, game.pictureHeight);
}

// The window at the scale, kept wholly on the display; first it is placed in the middle.
void applyScale(bool centre) {
    const int32_t width = game.pictureWidth * game.scale;
    const int32_t height = game.pictureHeight * game.scale;
    const ScreenRect area = areaForInside();
    ScreenRect place{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
                     height};
    if (!centre) {
        SDL_GetWindowPosition(game.window, &place.x, &place.y);
    }
    place = keptWithin(place, area);
    SDL_SetWindowSize(game.window, width, height);
    SDL_SetWindowPosition(game.window, place.x, place.y);
}

// The size and place the player left the window in, as far as the display holds them:
// never smaller than the picture, never larger than the area, wholly on it.
void placeAsLeft(const std::optional<WindowSize>& size,
                 const std::optional<WindowPosition>& position) {
    if (!size && !position) {
        return;
    }
    const ScreenRect area = areaForInside();
    ScreenRect place{0, 0, 0, 0};
    SDL_GetWindowPosition(game.window, &place.x, &place.y);
    SDL_GetWindowSize(game.window, &place.width, &place.height);
    if (size) {
        place.width =
            std::clamp(size->width, game.pictureWidth, std::max(area.width, game.pictureWidth));
        place.height =
            std::clamp(size->height, game.pictureHeight, std::max(area.height, game.pictureHeight));
    }
    if (position) {
        place.x = position->x;
        place.y = position->y;
    } else {
        place.x = area.x + (area.width - place.width) / 2;
        place.y = area.y + (area.height - place.height) / 2;
    }
    place = keptWithin(place, area);
    SDL_SetWindowSize(game.window, place.width, place.height);
    SDL_SetWindowPosition(game.window, place.x, place.y);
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
    // SDL reads these when the video starts; without them it takes the binary's name.
    setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarblaze: no display: %s\n", SDL_GetError());
        return false;
    }
    if (isInvisibleFallback()) {
        std::fprintf(stderr,
                     "tarblaze: no display to show the game on (DISPLAY and WAYLAND_DISPLAY "
                     "are not set); SDL_VIDEODRIVER=offscreen runs it unseen\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    game.pictureWidth = pictureWidth;
    game.pictureHeight = pictureHeight;
    // Hidden until it has its size and place, so that it never shows off the display.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    game.window = SDL_CreateWindow("Tarblaze", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   pictureWidth, pictureHeight, flags);
    if (game.window == nullptr) {
        return fail("no window");
    }
    setWindowIcon(game.window);
    game.renderer = createRenderer(game.window);
    if (game.renderer == nullptr) {
        return fail("no renderer");
    }
    // After the renderer, which may have made the window anew for its kind of drawing.
    SDL_SetWindowMinimumSize(game.window, pictureWidth, pictureHeight);
    game.texture = SDL_CreateTexture(game.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, pictureWidth, pictureHeight);
    if (game.texture == nullptr) {
        return fail("no texture");
    }
    // The top byte of a drawn pixel is 0: it must not be taken for transparency.
    SDL_SetTextureBlendMode(game.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(game.texture, SDL_ScaleModeNearest);

    const int32_t fits = largestFittingScale();
    game.scale = options.scale > 0 ? std::min(options.scale, fits) : fits;
    if (!options.fullscreen) {
        applyScale(true);
        placeAsLeft(options.size, options.position);
    }
    SDL_ShowWindow(game.window);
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

bool setWindowScale(int32_t scale) {
    if (game.window == nullptr || scale < 1 || scale > largestFittingScale()) {
        return false;
    }
    game.scale = scale;
    if (!isFullscreen()) {
        applyScale(false);
    }
    return true;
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
        applyScale(false);
    }
}

bool isFullscreen() {
    return game.window != nullptr &&
           (SDL_GetWindowFlags(game.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<WindowedPlace> windowedPlace() {
    if (game.window == nullptr || isFullscreen() ||
        (SDL_GetWindowFlags(game.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return std::nullopt;
    }
    WindowedPlace place;
    SDL_GetWindowSize(game.window, &place.size.width, &place.size.height);
    // A Wayland desktop keeps the windows' places to itself.
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "wayland") {
        WindowPosition position;
        SDL_GetWindowPosition(game.window, &position.x, &position.y);
        place.position = position;
    }
    return place;
}

uint32_t gameWindowId() {
    return game.window != nullptr ? SDL_GetWindowID(game.window) : 0;
}

}  // namespace tarblaze
