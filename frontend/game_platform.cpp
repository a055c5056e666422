// What it implements: frontend/game_platform.h.

#include "frontend/game_platform.h"

#include "audio/game_sound.h"
#include "frontend/front_end_state.h"
#include "frontend/parts.h"

namespace tarblaze::frontend {

// Hands the game's timer, sound and record calls on to the front end; a timer restarted during a
// tick counts from tickMomentNs, otherwise from the moment of the call being handled.
void GamePlatform::restartTimer(int32_t intervalMs) {
    FrontEndState& front = state();
    front.pacer.restart(front.inTick ? front.tickMomentNs : front.nowNs, intervalMs);
}

void GamePlatform::playEffect(GameSound effect) {
    // Counted before the mixer is asked, whatever it does.
    firesPlayed += effect == GameSound::fire ? 1 : 0;
    tarblaze::playEffect(effect);
}

void GamePlatform::startSoundOutput() {
    tarblaze::startSoundOutput();
}

void GamePlatform::recordHighScore(uint32_t shown) {
    openNameEntry(shown);
}

}  // namespace tarblaze::frontend
