#pragma once
// The native game's Platform: the side strip for what the Windows game writes into its
// info panel, the front end's tick clock for the timer, the SDL sound output, and the
// in-window name entry.

#include <cstdint>
#include <functional>

#include "game/platform.h"

namespace tarblaze {

class SdlPlatform final : public Platform {
  public:
    // What the info panel would show.
    int32_t lives = 3;
    int32_t health = 100;
    uint32_t score = 0;

    // The tick timer and the high-score entry, as the front end runs them.
    std::function<void(int32_t intervalMs)> onRestartTimer;
    std::function<void(uint32_t score)> onRecordHighScore;

    void showLives(int32_t shown) override { lives = shown; }
    void showHealth(int32_t shown) override { health = shown; }
    void showScore(uint32_t shown) override { score = shown; }
    void restartTimer(int32_t intervalMs) override;
    void playEffect(GameSound effect) override;
    void startSoundOutput() override;
    void recordHighScore(uint32_t shown) override;
    // The strip beside the playfield is always there.
    void startInfoPanel() override {}
};

}  // namespace tarblaze
