/*
 * Passes the game's requests on: timer and high score to callbacks, skipped while unset, and sound
 * to the free functions, qualified so that the methods don't call themselves.
 */
#include "native/sdl_platform.h"

#include "audio/game_sound.h"
#include "native/sdl_audio.h"

namespace tarblaze {

void SdlPlatform::restartTimer(int32_t intervalMs) {
    if (onRestartTimer) {
        onRestartTimer(intervalMs);
    }
}

void SdlPlatform::playEffect(GameSound effect) {
    tarblaze::playEffect(effect);
}
void SdlPlatform::startSoundOutput() {
    tarblaze::startSoundOutput();
}

void SdlPlatform::recordHighScore(uint32_t shown) {
    if (onRecordHighScore) {
        onRecordHighScore(shown);
    }
}

}  // namespace tarblaze
