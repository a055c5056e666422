#pragma once
// The game without a window: the counterpart of the Win32 game thread for the tests,
// the documentation pictures and the benchmarks. It plays the process's one game (the
// GameState `game`) from a seed and one TickInput per tick into the renderer's
// FrameBuffer, takes the pictures from the embedded asset table, and records every call
// the game makes to the machine instead of making it. One at a time per process.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/platform.h"
#include "game/tick_input.h"

namespace tarblaze {

// What the game handed to the machine, in the order of each kind.
struct RecordedCalls {
    std::vector<int32_t> livesShown;
    std::vector<int32_t> healthShown;
    std::vector<uint32_t> scoresShown;
    std::vector<int32_t> timerPeriods;
    std::vector<uint32_t> highScores;
    int fireSounds = 0;
    int fire2Sounds = 0;
    int crashSounds = 0;
    int explodeSounds = 0;
    int musicPlays = 0;  // the music asked for as an effect, which the game never does
    int soundOutputStarts = 0;
    int infoPanelStarts = 0;

    bool operator==(const RecordedCalls&) const = default;
};

class HeadlessGame final : private Platform {
  public:
    // Sets up a FrameBuffer of this size and becomes the game's platform until destroyed;
    // pictures come from the embedded table meanwhile.
    explicit HeadlessGame(int32_t width = 256, int32_t height = 512);
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // What the game thread does at its start, on a game reset whole: seeds the random
    // generator, loads the explosion frames, sets up the first game and clears the
    // FrameBuffer. The calls recorded so far are dropped.
    void start(uint32_t seed);
    // One tick of the timer, drawn into the FrameBuffer.
    void tick(const TickInput& input = {});
    // The info panel's New Game command: at once between ticks, after the outermost
    // tick when it comes from inside one (duringHighScoreEntry).
    void chooseNewGame();

    // The FrameBuffer's pixels after the last drawing, rows top to bottom.
    std::span<const uint32_t> frame() const;

    RecordedCalls calls;
    // Runs inside recordHighScore, where the real name entry goes on running ticks.
    std::function<void()> duringHighScoreEntry;

  private:
    void showLives(int32_t lives) override;
    void showHealth(int32_t health) override;
    void showScore(uint32_t score) override;
    void restartTimer(int32_t intervalMs) override;
    void playEffect(GameSound effect) override;
    void startSoundOutput() override;
    void recordHighScore(uint32_t score) override;
    void startInfoPanel() override;
};

}  // namespace tarblaze
