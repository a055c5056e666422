#pragma once
// The one door from the game rules to the machine. The Win32 layer implements it
// for the real game (game/win32_platform.cpp); tests install a fake.

#include <cstdint>

namespace tarblaze {

enum class Key { Left, Right, Space, X, Alt };

class Platform {
  public:
    virtual ~Platform() = default;

    // Tick: is the key held right now (GetKeyState bit 0x80)?
    virtual bool isKeyHeld(Key key) = 0;
    // Tick: is the game window the active window of the game thread?
    virtual bool isGameWindowActive() = 0;

    // applyDamage: lives into control 1005, health into progress bar 1002.
    virtual void showLives(int32_t lives) = 0;
    virtual void showHealth(int32_t health) = 0;
    // Tick: the score into control 1006.
    virtual void showScore(uint32_t score) = 0;

    // resetGameState, newGame and the tick: (re)start the tick timer with this period.
    virtual void restartTimer(int32_t intervalMs) = 0;

    // The four effects and the paused tick's start-output call of the mixer.
    virtual void playFireSound() = 0;
    virtual void playFire2Sound() = 0;
    virtual void playCrashSound() = 0;
    virtual void playExplodeSound() = 0;
    virtual void startSoundOutput() = 0;

    // First tick of a finished game: hand the score to the high-score entry.
    virtual void recordHighScore(uint32_t score) = 0;
    // First newGame of the process: start the info panel thread.
    virtual void startInfoPanel() = 0;
};

// No keys, no active window, nothing shown or heard: what the game sees until a
// platform is installed, and a base for stand-ins that need only a few answers.
class NullPlatform : public Platform {
  public:
    bool isKeyHeld(Key) override { return false; }
    bool isGameWindowActive() override { return false; }
    void showLives(int32_t) override {}
    void showHealth(int32_t) override {}
    void showScore(uint32_t) override {}
    void restartTimer(int32_t) override {}
    void playFireSound() override {}
    void playFire2Sound() override {}
    void playCrashSound() override {}
    void playExplodeSound() override {}
    void startSoundOutput() override {}
    void recordHighScore(uint32_t) override {}
    void startInfoPanel() override {}
};

// Installed once by the game thread (or a test) before the first game.
void setPlatform(Platform* platform);
Platform& platform();

}  // namespace tarblaze
