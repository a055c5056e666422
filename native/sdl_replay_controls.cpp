// What it implements: native/sdl_replay_controls.h.

#include "native/sdl_replay_controls.h"

#include <SDL.h>

#include "game/new_game.h"
#include "game/replay_result.h"
#include "native/front_end_state.h"
#include "native/sdl_front_end.h"
#include "native/sdl_input.h"
#include "native/warn_once.h"

namespace tarblaze::front_end {

namespace {

// Ticks of a recorded game shown in one tick's time while Right is held.
constexpr int32_t replayFastTicks = 4;

// The recorded game from its first tick again, as at the start.
void watchReplayAgain() {
    FrontEnd& front = *frontEnd;
    front.replayed = 0;
    front.pausedByPlayer = false;
    front.pacer = TickPacer(nowNs(), startTickIntervalMs);
    startFirstGame(front.options.replay->seed);
}

// Once, when a recorded game has run out: does it end as it did when it was recorded?
void checkReplayEnd() {
    FrontEnd& front = *frontEnd;
    if (front.replayEndChecked) {
        return;
    }
    front.replayEndChecked = true;
    if (playedWithOtherRules(*front.options.replay)) {
        front.notice = otherRulesMessage;
        warn(otherRulesMessage);
    }
}

}  // namespace

bool replayIsOver() {
    const FrontEnd& front = *frontEnd;
    return isReplaying() && front.replayed == front.options.replay->ticks.size();
}

std::optional<ReplayTick> nextReplayTick() {
    FrontEnd& front = *frontEnd;
    if (replayIsOver()) {
        checkReplayEnd();
        return std::nullopt;
    }
    if (pausedByThePlayer()) {
        return std::nullopt;
    }
    return front.options.replay->ticks[front.replayed++];
}

int32_t ticksPerTick() {
    // Right, which steers nothing in a recorded game, speeds it up.
    return isReplaying() && heldInput().steerRight ? replayFastTicks : 1;
}

bool watchesReplayAgain(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && replayIsOver() &&
        (event.key.keysym.mod & KMOD_ALT) == 0 &&
        (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
        watchReplayAgain();
        return true;
    }
    return false;
}

const char* replayStatus() {
    if (replayIsOver()) {
        return "replay over\nEnter: watch again\nF2: play";
    }
    if (pausedByThePlayer()) {
        return "replay paused\nP: go on\nF2: play";
    }
    return heldInput().steerRight ? "replay at 4x\nF2: play"
                                  : "replay\nRight: 4x, P: pause\nF2: play";
}

}  // namespace tarblaze::front_end
