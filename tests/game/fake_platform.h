/*
 * Lets a test drive the game rules without a real window, sound or timer. Queries are answered
 * from fields the test sets, and requests for output are only noted in calls. That record grows
 * until the test clears it, and it has no locking, so one thread must do all the calling.
 */
#pragma once
// The machine as the game rules see it, scripted and recorded by a test.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "game/platform.h"

namespace tarblaze {

class FakePlatform final : public Platform {
  public:
    // The script.
    std::set<Key> held;
    bool active = true;
    // Runs inside recordHighScore, where the real entry dialog dispatches ticks.
    std::function<void()> duringHighScoreEntry;

    // Lists keep their values in call order, so back() is the latest; sounds and starts are only
    // counted, and the order between different kinds is lost.
    struct Calls {
        std::vector<int32_t> livesShown;
        std::vector<int32_t> healthShown;
        std::vector<uint32_t> scoresShown;
        std::vector<int32_t> timerPeriods;
        std::vector<uint32_t> highScores;
        int fireSounds = 0;
        int fire2Sounds = 0;
        int crashSounds = 0;
        int explodeSounds = 0;
        int soundOutputStarts = 0;
        int infoPanelStarts = 0;
    };
    Calls calls;

    bool isKeyHeld(Key key) override { return held.count(key) != 0; }
    bool isGameWindowActive() override { return active; }
    void showLives(int32_t lives) override { calls.livesShown.push_back(lives); }
    void showHealth(int32_t health) override { calls.healthShown.push_back(health); }
    void showScore(uint32_t score) override { calls.scoresShown.push_back(score); }
    void restartTimer(int32_t intervalMs) override { calls.timerPeriods.push_back(intervalMs); }
    void playFireSound() override { ++calls.fireSounds; }
    void playFire2Sound() override { ++calls.fire2Sounds; }
    void playCrashSound() override { ++calls.crashSounds; }
    void playExplodeSound() override { ++calls.explodeSounds; }
    void startSoundOutput() override { ++calls.soundOutputStarts; }
    void recordHighScore(uint32_t score) override {
        // Noted before the callback runs, so ticks dispatched from inside it already find this
        // score.
        calls.highScores.push_back(score);
        // Calling an empty std::function would throw.
        if (duringHighScoreEntry) {
            duringHighScoreEntry();
        }
    }
    void startInfoPanel() override { ++calls.infoPanelStarts; }
};

}  // namespace tarblaze
