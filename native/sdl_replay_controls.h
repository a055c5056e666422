#pragma once
// A recorded game shown: its ticks in turn, paused with P, at 4x while Right is held,
// shown again from its start with Enter once it has run out, and the strip's line on it.

#include <cstdint>
#include <optional>

#include "game/replay.h"

union SDL_Event;

namespace tarblaze::front_end {

bool replayIsOver();
// The recorded game's next tick; nothing while it is paused (a tick of its own would move
// its road) or once it has run out.
std::optional<ReplayTick> nextReplayTick();
// How many ticks run in one tick's time.
int32_t ticksPerTick();
// Enter once the recorded game has run out: it is shown again. True when the event was it.
bool watchesReplayAgain(const SDL_Event& event);
// What the strip says while a recorded game is shown.
const char* replayStatus();

}  // namespace tarblaze::front_end
