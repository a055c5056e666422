// What it implements: native/sdl_game.h, the loop of the native game: SDL's events turned
// into commands and tick input, ticks at the game's interval from a high-resolution
// clock, the window picture composed and shown. What it does not: the game itself,
// which is the portable core's, reached through the Platform; nor the front end's parts
// (the pause menu, the replay controls, the end of a game, the picture), each in its own
// file.

#include "native/sdl_game.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data_source.h"
#include "audio/game_sound.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/tick.h"
#include "native/front_end_commands.h"
#include "native/front_end_picture.h"
#include "native/front_end_state.h"
#include "native/front_end_window_place.h"
#include "native/sdl_audio.h"
#include "native/sdl_data_folder.h"
#include "native/sdl_follow_game_state.h"
#include "native/sdl_front_end.h"
#include "native/sdl_game_end.h"
#include "native/sdl_input.h"
#include "native/sdl_pause_menu.h"
#include "native/sdl_replay_controls.h"
#include "native/sdl_video.h"
#include "native/warn_once.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze {

using namespace front_end;

namespace {

// How long an unseen game sleeps between looks at its events.
constexpr int64_t hiddenWaitMs = 1000;

void restartTimer(int32_t intervalMs) {
    FrontEnd& front = *frontEnd;
    front.pacer.restart(front.inTick ? front.tickMomentNs : nowNs(), intervalMs);
}

// The player's input for this tick, or the recorded game's.
std::optional<ReplayTick> nextTick() {
    FrontEnd& front = *frontEnd;
    if (isReplaying()) {
        return nextReplayTick();
    }
    const HeldInput held = heldInput();
    ReplayTick tick;
    tick.input.steerLeft = held.steerLeft;
    tick.input.steerRight = held.steerRight;
    tick.input.fire = held.fire;
    // What covers the game pauses it too, as a dialog over the Windows game does.
    tick.input.pause = pausedByThePlayer();
    tick.newGame = front.newGameChosen;
    front.newGameChosen = false;
    return tick;
}

void runOneTick() {
    FrontEnd& front = *frontEnd;
    const std::optional<ReplayTick> tick = nextTick();
    if (!tick) {
        return;
    }
    if (tick->newGame) {
        requestNewGame();
    }
    front.inTick = true;
    gameTick(tick->input);
    front.inTick = false;
    front.recording->add(*tick);
    noteWhetherGameEnded();
}

// Focus, visibility and a changed window: the game pauses where it cannot be seen or
// played, and the picture is shown again.
void handleWindowEvent(const SDL_WindowEvent& window) {
    FrontEnd& front = *frontEnd;
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        front.focused = false;
        releaseKeys();  // their key-up events go elsewhere
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        front.focused = true;
    } else if (window.event == SDL_WINDOWEVENT_MINIMIZED ||
               window.event == SDL_WINDOWEVENT_HIDDEN) {
        front.visible = false;
    } else if (window.event == SDL_WINDOWEVENT_RESTORED || window.event == SDL_WINDOWEVENT_SHOWN ||
               window.event == SDL_WINDOWEVENT_EXPOSED ||
               window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        front.visible = true;
    }
    front.mustPresent = true;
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
    applySoundSettings();  // first: the music starts at its volume
    startSound();
    startInput(options.settings);
    front.keys = keyHelp();

    front.platform.onRestartTimer = restartTimer;
    front.platform.onRecordHighScore = openNameEntry;
    const uint32_t seed = options.replay ? options.replay->seed : options.seed;
    front.recording.emplace(options.recordPath, seed);
    setPlatform(&front.platform);
    front.pacer = TickPacer(nowNs(), startTickIntervalMs);
    notePointerMoved();
    startFirstGame(seed);
    presentNow();
    return true;
}

void handleEvents() {
    FrontEnd& front = *frontEnd;
    std::vector<Command> commands;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            front.closed = true;
            // A record is never lost: closing stores it as Enter would.
            if (front.nameEntry.isOpen()) {
                confirmName();
            }
        } else if (event.type == SDL_MOUSEMOTION) {
            notePointerMoved();
        } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == gameWindowId()) {
            handleWindowEvent(event.window);
        }
        if (front.askingNewGame && answersNewGameQuestion(event)) {
            continue;
        }
        if (handledBySettingsPage(event) || handledByPauseMenu(event)) {
            continue;
        }
        if (front.nameEntry.isOpen()) {
            handleNameEntryEvent(event);
        } else if (startsGameAfterItsEnd(event)) {
            continue;
        } else {
            watchesReplayAgain(event);
        }
        // Each event's commands at once, so that a key after F2 answers its question.
        commands.clear();
        handleInputEvent(event, commands);
        for (const Command& command : commands) {
            if (!front.nameEntry.isOpen() || actsDuringNameEntry(command)) {
                carryOut(command);
            }
        }
    }
    followTheGamesState();
}

void runTickNow() {
    const int32_t count = ticksPerTick();
    for (int32_t i = 0; i < count; ++i) {
        runOneTick();
    }
}

void presentNow() {
    composePicture();
    presentPicture(frontEnd->picture);
}

bool runLoopPass() {
    FrontEnd& front = *frontEnd;
    handleEvents();
    // Minimised or hidden: nobody sees the game, which pauses; nothing to tick or show.
    if (!front.visible) {
        return !front.closed;
    }
    const int64_t now = nowNs();
    front.pacer.dropBacklog(now);
    for (int32_t ran = 0; ran < TickPacer::maxCatchUpTicks && front.pacer.isTickDue(now); ++ran) {
        front.tickMomentNs = front.pacer.takeTick();
        runTickNow();
    }
    // A picture like the one on the screen (a recorded game paused, say) is not sent again.
    composePicture();
    if (front.mustPresent || front.picture.pixels != front.shown.pixels) {
        presentPicture(front.picture);
        front.shown.pixels = front.picture.pixels;
        front.mustPresent = false;
    }
    return !front.closed;
}

int64_t loopClockNs() {
    return nowNs();
}

int64_t nextTickDueNs() {
    return frontEnd->pacer.nextTickNs();
}

void runUntilClosed() {
    while (runLoopPass()) {
        // Until the next tick, or sooner for an event; a vsynced present has waited already.
        // Unseen, until the window comes back (or a while, to look at the clock again).
        const int64_t waitMs =
            frontEnd->visible ? (frontEnd->pacer.nextTickNs() - nowNs()) / 1000000 : hiddenWaitMs;
        if (waitMs > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
        }
    }
}

bool stopNativeGame() {
    keepWindowPlace();
    // Gone from the screen at once; the sound device then takes up to a buffer to close.
    closeGameWindow();
    const bool written = frontEnd->recording->write();
    setPlatform(nullptr);
    stopInput();
    stopSound();
    frontEnd.reset();
    SDL_Quit();
    return written;
}

}  // namespace tarblaze
