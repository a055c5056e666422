// The sound of the headless front end: audio/game_sound.h and audio/sound_controls.h
// noting what they are asked.

#include "audio/game_sound.h"
#include "audio/sound_controls.h"
#include "tests/frontend/scripted_host.h"

namespace tarblaze {

test::NotedSound& test::notedSound() {
    static NotedSound sound;
    return sound;
}

void startSound() {}
bool soundStarted() {
    return true;
}
void startSoundOutput() {}
void playEffect(GameSound) {
    ++test::notedSound().effectsPlayed;
}
void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    test::notedSound().musicPercent = musicPercent;
    test::notedSound().effectsPercent = effectsPercent;
}
void setOutputMuted(bool muted) {
    test::notedSound().muted = muted;
}
void holdSoundOutput(bool held) {
    test::notedSound().held = held;
}
bool hasSoundDevice() {
    return true;
}

}  // namespace tarblaze
