/*
 * Runs the native game inside the test's own process, with its files under a temporary folder and
 * SDL drawing offscreen in software. SetUp prepares the environment, which has to be in place
 * before start brings the game up. The input helpers only queue SDL events; runTicks has them
 * handled and then advances the game. The started flag tells TearDown whether a game is left to
 * stop, so a test that stops it itself clears the flag.
 */
#include "tests/native/sdl_game_fixture.h"

#include <cstdlib>

#include "native/sdl_video.h"
#include "native/settings_file.h"
#include "tests/support/shown_text.h"

namespace tarblaze {

void NativeGameTest::SetUp() {
    const std::filesystem::path home = folder.path() / "home";
    configFolder = folder.path() / "config";
    dataFolder = folder.path() / "data";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // No mapping or joystick of the machine's own may take part.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
    setenv("SDL_JOYSTICK_HIDAPI", "0", 1);
    // The offscreen window never has the focus, which SDL asks of controller input.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

void NativeGameTest::TearDown() {
    if (started) {
        stopNativeGame();
    }
}

NativeGameOptions NativeGameTest::defaultOptions() const {
    NativeGameOptions options;
    options.settings = defaultSettings();
    options.settings.scale = 1;
    options.settingsPath = (configFolder / "tarblaze" / "settings.ini").string();
    options.highScorePath = (dataFolder / "tarblaze" / "high-scores.txt").string();
    options.seed = 20240611;
    return options;
}

void NativeGameTest::start(NativeGameOptions options) {
    // Set here and not in SetUp, so a test can still change audioDriver in its body before it
    // starts the game.
    setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
    // A failed assertion returns from this function alone: started stays false, TearDown stops
    // nothing, and the calling test's body carries on.
    ASSERT_TRUE(startNativeGame(options));
    started = true;
}

void NativeGameTest::start() {
    start(defaultOptions());
}

namespace {
void pushKeyEvent(Uint32 type, Uint8 state, SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = gameWindowId();
    event.key.state = state;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}
}  // namespace

void NativeGameTest::pressKey(SDL_Keycode key, Uint16 modifiers) {
    pushKeyEvent(SDL_KEYDOWN, SDL_PRESSED, key, modifiers);
}

void NativeGameTest::releaseKey(SDL_Keycode key) {
    pushKeyEvent(SDL_KEYUP, SDL_RELEASED, key, KMOD_NONE);
}

void NativeGameTest::typeText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = gameWindowId();
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
}

void NativeGameTest::windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = gameWindowId();
    event.window.event = id;
    SDL_PushEvent(&event);
}

void NativeGameTest::tap(SDL_Keycode key) {
    pressKey(key);
    releaseKey(key);
}

// Events are handled once, before the first tick, so a key queued beforehand counts from that tick
// on. A count of 0 handles events without advancing the game.
void NativeGameTest::runTicks(int count) {
    handleEvents();
    for (int i = 0; i < count; ++i) {
        runTickNow();
    }
}

std::vector<uint32_t> NativeGameTest::presentedPixels(int& width, int& height) const {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(gameWindowId()));
    if (surface == nullptr) {
        width = height = 0;
        return {};
    }
    width = surface->w;
    height = surface->h;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // The surface's rows may be padded, hence its own pitch; the copy is packed at 4 bytes a
    // pixel, so a width of 320 gives rows of 1280 bytes.
    SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
    return pixels;
}

bool NativeGameTest::shows(std::string_view text) {
    // Presents first, so the pixels searched show the present state and not an earlier frame.
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = presentedPixels(width, height);
    return test::showsText(shown, width, height, text);
}

}  // namespace tarblaze
