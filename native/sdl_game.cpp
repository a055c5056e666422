// What it implements: native/sdl_game.h, the native game as a host of the shared front
// end (frontend/front_end.h): SDL's events handed to it under the settings file's names,
// its ticks on a high-resolution clock, its picture shown in the window, its texts kept
// in the player's files. What it does not: the front end's logic, nor the game itself.

#include "native/sdl_game.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "app/data_source.h"
#include "app/warn_once.h"
#include "audio/game_sound.h"
#include "frontend/front_end.h"
#include "native/front_end_state.h"
#include "native/front_end_window_place.h"
#include "native/sdl_audio.h"
#include "native/sdl_data_folder.h"
#include "native/sdl_front_end.h"
#include "native/sdl_input.h"
#include "native/sdl_video.h"
#include "ui/window_picture.h"
#include "video/renderer.h"
#include "video/window_scale.h"

namespace tarblaze {

using namespace front_end;

namespace {

// How long an unseen game sleeps between looks at its events.
constexpr int64_t hiddenWaitMs = 1000;
// How long the mouse pointer stays over a game in play after it last moved.
constexpr int64_t pointerShownNs = 2'000'000'000;

class SdlHost final : public frontend::Host {
  public:
    void present(const PixelCanvas& picture) override { presentPicture(picture); }
    void setTextInput(bool on) override { on ? SDL_StartTextInput() : SDL_StopTextInput(); }
    void setFullscreen(bool fullscreen) override { tarblaze::setFullscreen(fullscreen); }
    bool isFullscreen() const override { return tarblaze::isFullscreen(); }
    int32_t setWindowScale(int32_t scale) override { return tarblaze::setWindowScale(scale); }
    int32_t windowScale() const override { return tarblaze::windowScale(); }
    int32_t largestScale() const override;
    void quit() override {}
    frontend::ReadText read(frontend::StoredText which) override {
        return frontEnd->storage->read(which);
    }
    bool write(frontend::StoredText which, const std::string& text) override {
        return frontEnd->storage->write(which, text);
    }
    void holdStorage(bool held) override { frontEnd->storage->holdStorage(held); }
    std::string writeTrouble() const override { return "the folder is read-only or full"; }
    std::string nameOf(frontend::StoredText which) const override {
        return frontEnd->storage->nameOf(which);
    }
    frontend::OnlineLink* onlineLink() override { return frontEnd->online.get(); }
};

SdlHost host;

// As the window's display offers room, less the window's frame; the window's own
// setWindowScale judges last.
int32_t SdlHost::largestScale() const {
    SDL_Window* window = SDL_GetWindowFromID(gameWindowId());
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : -1;
    SDL_Rect area;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) {
        return largestChosenScale;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    return largestScaleThatFits(area.w - left - right, area.h - top - bottom, windowPictureWidth,
                                windowPictureHeight);
}

// Focus, visibility and a changed window: the game pauses where it cannot be seen or
// played, and the picture is shown again.
void handleWindowEvent(const SDL_WindowEvent& window) {
    const int64_t now = nowNs();
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        frontend::focusChanged(false, now);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        frontend::focusChanged(true, now);
    } else if (window.event == SDL_WINDOWEVENT_MINIMIZED ||
               window.event == SDL_WINDOWEVENT_HIDDEN) {
        frontend::visibilityChanged(false, now);
    } else if (window.event == SDL_WINDOWEVENT_RESTORED || window.event == SDL_WINDOWEVENT_SHOWN ||
               window.event == SDL_WINDOWEVENT_EXPOSED ||
               window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        frontend::visibilityChanged(true, now);
    }
    frontend::pictureLost();
}

// The pointer hidden in fullscreen, and over a game in play once it has rested a moment.
void followPointer() {
    FrontEnd& front = *frontEnd;
    const bool hide = isFullscreen() ||
                      (frontend::gameInPlay() && nowNs() - front.pointerMovedNs >= pointerShownNs);
    if (hide != front.pointerHidden) {
        front.pointerHidden = hide;
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    }
}

}  // namespace

bool startNativeGame(const NativeGameOptions& options) {
    frontEnd = std::make_unique<FrontEnd>();
    FrontEnd& front = *frontEnd;
    front.options = options;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        // The game plays on without controllers.
        warn(std::string("no game controllers: ") + SDL_GetError());
    }
    setupFrameBuffer(playfieldWidth, playfieldHeight);  // first: the data check decodes
    if (options.dataFolder.empty()) {
        readDataFromEmbeddedTable();
    } else {
        for (const std::string& line : readDataFromCheckedFolder(options.dataFolder)) {
            warn(line);
        }
    }
    WindowOptions window;
    window.scale = options.scale.value_or(options.settings.scale.value_or(0));
    window.fullscreen = options.fullscreen.value_or(options.settings.fullscreen);
    // A --scale of this run asks for its own size; otherwise the window as it was left.
    if (!options.scale) {
        window.size = options.settings.windowSize;
        window.position = options.settings.windowPosition;
    }
    if (!openGameWindow(windowPictureWidth, windowPictureHeight, window)) {
        frontEnd.reset();
        SDL_Quit();
        return false;
    }
    noteOpenedPlace();
    // Text input is on only while a name is typed.
    SDL_StopTextInput();
    front.storage.emplace(options.settingsPath, options.highScorePath);
    front.recording.emplace(options.recordPath);
    front.online = makeOnlineClient(options.outboxFolder);
    startInput();
    frontend::FrontEndOptions shared;
    shared.settings = options.settings;
    shared.seed = options.seed;
    shared.replay = options.replay;
    shared.windowScale = true;
    shared.canQuit = true;
    const int64_t now = nowNs();
    frontend::startFrontEnd(host, std::move(shared), now);
    frontend::sendOutbox(now);  // what an earlier run could not send
    if (options.today) {
        frontend::playTodaysRoad(now);
    }
    front.pointerMovedNs = now;
    presentNow();
    return true;
}

void handleEvents() {
    if (frontEnd->online) {
        for (const frontend::WebAnswer& answer : frontEnd->online->takeAnswers()) {
            frontend::onlineAnswered(answer, nowNs());
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            frontend::closeRequested(nowNs());
        } else if (event.type == SDL_MOUSEMOTION) {
            frontEnd->pointerMovedNs = nowNs();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.windowID == gameWindowId()) {
                handleWindowEvent(event.window);
            }
        } else {
            passInputEvent(event, nowNs());
        }
    }
    followPointer();
}

void runTickNow() {
    frontend::runTickNow(nowNs());
    frontEnd->recording->follow(frontend::recordingNow());
}

void presentNow() {
    frontend::presentNow(nowNs());
}

bool runLoopPass() {
    handleEvents();
    frontend::runPass(nowNs());
    frontEnd->recording->follow(frontend::recordingNow());
    return !frontend::isClosed();
}

int64_t loopClockNs() {
    return nowNs();
}

int64_t nextTickDueNs() {
    return frontend::nextTickDueNs();
}

void runUntilClosed() {
    while (runLoopPass()) {
        // Until the next tick, or sooner for an event; a vsynced present has waited already.
        // Unseen, until the window comes back (or a while, to look at the clock again).
        const int64_t waitMs =
            frontend::isVisible() ? (frontend::nextTickDueNs() - nowNs()) / 1000000 : hiddenWaitMs;
        if (waitMs > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
        }
    }
}

bool stopNativeGame() {
    FrontEnd& front = *frontEnd;
    frontend::closeRequested(nowNs());  // a name being typed is stored
    front.options.settings = frontend::currentSettings();
    keepWindowPlace();
    // Gone from the screen at once; the sound device then takes up to a buffer to close.
    closeGameWindow();
    const bool written = front.recording->write(frontend::recordingNow());
    frontend::stopFrontEnd(nowNs());
    stopInput();
    stopSound();
    frontEnd.reset();
    SDL_Quit();
    return written;
}

}  // namespace tarblaze
