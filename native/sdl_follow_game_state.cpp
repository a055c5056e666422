// What it implements: native/sdl_follow_game_state.h.

#include "native/sdl_follow_game_state.h"

#include <SDL.h>

#include <cstdint>

#include "native/front_end_state.h"
#include "native/sdl_audio.h"
#include "native/sdl_front_end.h"

namespace tarblaze::front_end {

namespace {

// How long the mouse pointer stays over a game in play after it last moved.
constexpr int64_t pointerShownNs = 2'000'000'000;

}  // namespace

void followTheGamesState() {
    FrontEnd& front = *frontEnd;
    const bool paused = pausedByThePlayer() && !gameHasEnded();
    holdSoundOutput(paused && front.options.settings.pauseMusic);
    const bool playing = !paused && !gameHasEnded() && !front.nameEntry.isOpen();
    const bool hide =
        isFullscreen() || (playing && nowNs() - front.pointerMovedNs >= pointerShownNs);
    if (hide != front.pointerHidden) {
        front.pointerHidden = hide;
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    }
}

void notePointerMoved() {
    frontEnd->pointerMovedNs = nowNs();
}

}  // namespace tarblaze::front_end
