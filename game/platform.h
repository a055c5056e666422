#pragma once
// The one door from the game rules to the machine: what the game hands out, never what
// it reads (the front end reads the player's input before each tick). Each front end
// implements it: the Win32 game in game/win32_platform.cpp, the native and the browser
// game alike in frontend/game_platform.cpp, the headless game (game/headless_game.cpp)
// records it.

#include <cstdint>

#include "audio/game_sounds.h"

namespace tarblaze {

class Platform {
  public:
    virtual ~Platform() = default;

    // The info panel's lives, health bar and score; applyDamage shows the first two
    // after every change, each normal tick the score.
    virtual void showLives(int32_t lives) = 0;
    virtual void showHealth(int32_t health) = 0;
    virtual void showScore(uint32_t score) = 0;

    // The next tick comes this many milliseconds from now, and so on at that period.
    virtual void restartTimer(int32_t intervalMs) = 0;

    // An effect: the player fires (fire), an enemy fires (fire2), an enemy rams the
    // player (crash), a shot wrecks an enemy (explode).
    virtual void playEffect(GameSound effect) = 0;
    // A paused tick: the sound output is to run (it usually does already).
    virtual void startSoundOutput() = 0;

    // The game has ended with this score: the player may enter a record. Further ticks
    // may run inside this call.
    virtual void recordHighScore(uint32_t score) = 0;
    // The first game of the process has been set up: the info panel may start.
    virtual void startInfoPanel() = 0;
};

// Installed by the front end before the first game; until then, and after
// setPlatform(nullptr), the calls go nowhere.
void setPlatform(Platform* platform);
Platform& platform();

}  // namespace tarblaze
