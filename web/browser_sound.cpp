// What it implements: web/browser_sound.h and audio/game_sound.h, as requests kept for
// the page. What it does not: the mixing, which the page's audio output does.

#include "web/browser_sound.h"

#include <utility>

#include "audio/game_sound.h"

namespace tarblaze {

namespace {

// A burst of ticks run at once starts a few effects each: more than this many between
// two of the page's passes are left out rather than kept without bound.
constexpr size_t mostEffectsKept = 64;

SoundLevels levels;
std::vector<GameSound> effectsStarted;

}  // namespace

void startSound() {}

bool soundStarted() {
    return true;
}

void startSoundOutput() {}

void playEffect(GameSound effect) {
    if (effect != GameSound::music && effectsStarted.size() < mostEffectsKept) {
        effectsStarted.push_back(effect);
    }
}

void setSoundVolumes(int32_t musicPercent, int32_t effectsPercent) {
    levels.musicPercent = musicPercent;
    levels.effectsPercent = effectsPercent;
}

void setOutputMuted(bool muted) {
    levels.muted = muted;
}

void holdSoundOutput(bool held) {
    levels.held = held;
}

bool hasSoundDevice() {
    return true;  // the page's output: it plays once the player lets it
}

SoundLevels soundLevels() {
    return levels;
}

std::vector<GameSound> takeEffectsStarted() {
    return std::exchange(effectsStarted, {});
}

}  // namespace tarblaze
