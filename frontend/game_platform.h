#pragma once
// The Platform of both added games: the side strip for what the Windows game writes into
// its info panel, the front end's pacer for the timer, our mixer's sounds, and the name
// entry in the picture.

#include <cstdint>

#include "game/platform.h"

namespace tarblaze::frontend {

class GamePlatform final : public Platform {
  public:
    int32_t lives = 3;
    int32_t health = 100;
    uint32_t score = 0;
    int32_t firesPlayed = 0;  // the player's shots heard, for the tests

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

}  // namespace tarblaze::frontend
