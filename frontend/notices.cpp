// What it implements: the strip's lines of frontend/parts.h.

#include <utility>

#include "frontend/front_end_state.h"
#include "frontend/parts.h"

namespace tarblaze::frontend {

namespace {

// How long a status line of a key's doing stays in the strip.
constexpr int64_t statusNs = 3'000'000'000;

}  // namespace

void showStatus(std::string text) {
    FrontEndState& front = state();
    front.status = std::move(text);
    front.statusUntilNs = front.nowNs + statusNs;
}

void tellNotice(std::string text) {
    state().notice = std::move(text);
}

// A key's doing for a while, else the question, the recorded game's controls, or the
// offer of a new game.
std::string_view stripStatus() {
    const FrontEndState& front = state();
    if (front.nowNs < front.statusUntilNs) {
        return front.status;
    }
    if (front.askingNewGame) {
        return "New game? Y / N";
    }
    if (isReplaying()) {
        return replayStatus();
    }
    if (offersNewGame()) {
        return "Enter: new game\nor a tap";
    }
    return {};
}

}  // namespace tarblaze::frontend
