// What it implements: native/sdl_video.h with SDL's window, renderer and one streaming
// texture. What it does not: drawing, which the renderer and the window picture do in
// our own pixels; this only copies them out.

#include "native/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/quoted_text.h"
#include "app/warn_once.h"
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
    warn(std::string(what) + ": " + SDL_GetError());
    closeGameWindow();
    return false;
}

// The displays the environment names, which could not be opened, or that it names none.
std::string whyNoDisplay() {
    std::vector<std::string> named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            named.push_back(inQuotes(value) + " (" + variable + ")");
        }
    }
    if (named.empty()) {
        return "DISPLAY and WAYLAND_DISPLAY are not set";
    }
    return named.size() == 1
               ? "the display " + named[0] + " cannot be opened"
               : "the displays " + named[0] + " and " + named[1] + " cannot be opened";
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

// The window's frame: what the desktop draws around it (the title bar, the borders),
// as far as it has told; nothing before the window is first shown.
struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

Frame frameAround() {
    Frame frame;
    if (SDL_GetWindowBordersSize(game.window, &frame.top, &frame.left, &frame.bottom,
                                 &frame.right) != 0) {
        return {};
    }
    return frame;
}

// The display's usable area (without panels and docks), in the display's coordinates.
ScreenRect usableArea() {
    const int display = std::max(SDL_GetWindowDisplayIndex(game.window), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return {0, 0, game.pictureWidth, game.pictureHeight};
    }
    return {usable.x, usable.y, usable.w, usable.h};
}

int32_t largestFittingScale() {
    const ScreenRect area = usableArea();
    const Frame frame = frameAround();
    return largestScaleThatFits(area.width - frame.left - frame.right,
                                area.height - frame.top - frame.bottom, game.pictureWidth,
                                game.pictureHeight);
}

// The window's outside: its frame's top left corner and the inside's size with the frame.
// The place the player left the window in is the frame's, which the desktop takes as the
// place asked for a window that is not shown yet; the inside's would move it down by the
// title bar's height at every start.
ScreenRect outside() {
    const Frame frame = frameAround();
    ScreenRect place{0, 0, 0, 0};
    SDL_GetWindowPosition(game.window, &place.x, &place.y);
    SDL_GetWindowSize(game.window, &place.width, &place.height);
    return {place.x - frame.left, place.y - frame.top, place.width + frame.left + frame.right,
            place.height + frame.top + frame.bottom};
}

// The inside at that size and the frame at that corner, wholly within the usable area
// (one larger than the area keeps its top left corner on it).
void placeWithin(int32_t width, int32_t height, WindowPosition corner) {
    const Frame frame = frameAround();
    const ScreenRect place = keptWithin(
        {corner.x, corner.y, width + frame.left + frame.right, height + frame.top + frame.bottom},
        usableArea());
    int currentWidth = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(game.window, &currentWidth, &currentHeight);
    if (currentWidth != width || currentHeight != height) {
        SDL_SetWindowSize(game.window, width, height);
    }
    const ScreenRect now = outside();
    // SDL places the inside; each call waits a moment for the desktop to obey.
    if (now.x != place.x || now.y != place.y) {
        SDL_SetWindowPosition(game.window, place.x + frame.left, place.y + frame.top);
    }
}

// The window at the scale's size, its frame's corner kept where it is.
void applyScale() {
    const ScreenRect now = outside();
    placeWithin(game.pictureWidth * game.scale, game.pictureHeight * game.scale, {now.x, now.y});
}

// Where the window goes at the start: the size and place the player left it in, as far as
// the display holds them (never smaller than the picture, never larger than the area), or
// the scale's size in the middle of the display.
struct OpeningPlace {
    int32_t width = 0, height = 0;
    WindowPosition corner;
};

OpeningPlace openingPlace(const WindowOptions& options) {
    const ScreenRect area = usableArea();
    const Frame frame = frameAround();
    OpeningPlace place{game.pictureWidth * game.scale, game.pictureHeight * game.scale, {}};
    if (options.size) {
        place.width =
            std::clamp(options.size->width, game.pictureWidth,
                       std::max(area.width - frame.left - frame.right, game.pictureWidth));
        place.height =
            std::clamp(options.size->height, game.pictureHeight,
                       std::max(area.height - frame.top - frame.bottom, game.pictureHeight));
    }
    if (options.position) {
        place.corner = *options.position;
    } else {
        place.corner = {area.x + (area.width - place.width - frame.left - frame.right) / 2,
                        area.y + (area.height - place.height - frame.top - frame.bottom) / 2};
    }
    return place;
}

// An X11 window manager tells the frame once the window shows: until then the window is
// placed as if it had none. Waits for it (or for the focus, which a window manager gives
// after it has framed the window, and which comes at once without one), a moment at most.
// Other desktops place a window themselves or draw no frame.
void waitForTheFrame() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") {
        return;
    }
    constexpr Uint32 longestWaitMs = 500;
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < longestWaitMs) {
        SDL_PumpEvents();  // the events stay queued for the game
        const Frame frame = frameAround();
        if (frame.top + frame.left + frame.bottom + frame.right > 0 ||
            (SDL_GetWindowFlags(game.window) & SDL_WINDOW_INPUT_FOCUS) != 0) {
            return;
        }
        SDL_Delay(2);
    }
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
        warn("no display to show the game on: " + whyNoDisplay() + " (" + SDL_GetError() + ")");
        return false;
    }
    if (isInvisibleFallback()) {
        warn("no display to show the game on: " + whyNoDisplay() +
             "; SDL_VIDEODRIVER=offscreen runs it unseen");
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

    game.scale = std::max(options.scale, 0) > 0 ? std::min(options.scale, largestFittingScale())
                                                : largestFittingScale();
    if (options.fullscreen) {
        SDL_ShowWindow(game.window);
        return true;
    }
    OpeningPlace place = openingPlace(options);
    placeWithin(place.width, place.height, place.corner);
    SDL_ShowWindow(game.window);
    waitForTheFrame();
    // The frame known: the scale and the size again where the frame takes room from them,
    // and the frame where it was asked unless that hangs off the display.
    game.scale = std::min(game.scale, largestFittingScale());
    const WindowPosition corner = place.corner;
    place = openingPlace(options);
    placeWithin(place.width, place.height, corner);
    if (options.scale > game.scale) {
        warn(std::to_string(options.scale) + "x does not fit the display; the window opens at " +
             std::to_string(game.scale) + "x");
    }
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

int32_t setWindowScale(int32_t scale) {
    if (game.window == nullptr) {
        return game.scale;
    }
    game.scale = std::clamp(scale, 1, largestFittingScale());
    if (!isFullscreen()) {
        applyScale();
    }
    return game.scale;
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
        // Chosen in fullscreen, the scale may not fit the frame the window gets back.
        game.scale = std::min(game.scale, largestFittingScale());
        applyScale();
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
        const ScreenRect frame = outside();
        place.position = WindowPosition{frame.x, frame.y};
    }
    return place;
}

uint32_t gameWindowId() {
    return game.window != nullptr ? SDL_GetWindowID(game.window) : 0;
}

}  // namespace tarblaze
