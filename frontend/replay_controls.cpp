// What it implements: a recorded game shown (frontend/parts.h): its ticks in turn,
// paused with P or the lost focus, at 4x while Right is held, shown again from its start
// with Enter once it has run out, and the strip's line on it.

#include "app/warn_once.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/replay_result.h"
#include "game/tick.h"

namespace tarblaze::frontend {

namespace {

// Ticks of a recorded game shown in one tick's time while Right is held.
constexpr int32_t replayFastTicks = 4;

// The recorded game from its first tick again, as at the start.
void watchReplayAgain() {
    FrontEndState& front = state();
    front.replayed = 0;
    front.replayEndChecked = false;
    front.pausedByPlayer = false;
    front.notice.clear();
    front.pacer = TickPacer(front.nowNs, startTickIntervalMs);
    startFirstGame(front.replay->seed);
}

// Once, when a recorded game has run out: does it end as it did when it was recorded?
void checkReplayEnd() {
    FrontEndState& front = state();
    if (front.replayEndChecked) {
        return;
    }
    front.replayEndChecked = true;
    if (playedWithOtherRules(*front.replay)) {
        tellNotice(std::string(otherRulesMessage));
        warn(otherRulesMessage);
    }
}

}  // namespace

void noteReplayEnd() {
    if (replayIsOver()) {
        checkReplayEnd();
    }
}

bool replayIsOver() {
    const FrontEndState& front = state();
    return isReplaying() && front.replayed == front.replay->ticks.size();
}

std::optional<ReplayTick> nextReplayTick() {
    FrontEndState& front = state();
    if (replayIsOver()) {
        checkReplayEnd();
        return std::nullopt;
    }
    // Paused, it stands still: a tick of its own would move its road.
    if (pausedByThePlayer()) {
        return std::nullopt;
    }
    return front.replay->ticks[front.replayed++];
}

int32_t ticksPerTick() {
    // Right, which steers nothing in a recorded game, speeds it up.
    FrontEndState& front = state();
    return isReplaying() && front.held.peek(front.settings).steerRight ? replayFastTicks : 1;
}

bool watchesReplayAgain(const InputEvent& press) {
    if (press.kind == InputEvent::Kind::keyDown && !press.repeat && !press.alt && replayIsOver() &&
        isEnterKey(press.name)) {
        watchReplayAgain();
        return true;
    }
    return false;
}

std::string_view replayStatus() {
    if (replayIsOver()) {
        return "replay over\nEnter: watch again\nF2: play";
    }
    if (pausedByThePlayer()) {
        return "replay paused\nP: go on\nF2: play";
    }
    FrontEndState& front = state();
    return front.held.peek(front.settings).steerRight ? "replay at 4x\nF2: play"
                                                      : "replay\nRight: 4x, P: pause\nF2: play";
}

}  // namespace tarblaze::frontend
