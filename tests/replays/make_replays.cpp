// Writes the committed replays into <folder>/games: short games played by the headless
// game from fixed seeds with scripted input, each with its result (version 3). The same
// bytes on every run.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "tests/support/aiming_player.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

// Each maker starts its own Recorder, which passes every tick to the running game and also appends
// it to the replay, so the saved input is exactly what was played. The makers read won, gameOver
// and kills directly to decide when to stop and whether the game took the intended course; only
// then do they save. main runs them in turn and gives up at the first failure, leaving files
// already written in place.
constexpr uint32_t seed = 20240611;
// Ticks played on after the end, so that the end's picture and its high score are in.
constexpr int afterTheEnd = 60;

class Recorder {
  public:
    explicit Recorder(uint32_t gameSeed) {
        replay_.seed = gameSeed;
        game_.start(gameSeed);
    }

    // A new game is chosen before the tick's input is applied, and one stored entry carries both.
    void play(const ReplayTick& tick) {
        if (tick.newGame) {
            game_.chooseNewGame();
        }
        game_.tick(tick.input);
        replay_.ticks.push_back(tick);
    }
    void play(const TickInput& input) { play(ReplayTick{input, false}); }
    // The condition is tested before each tick, so nothing is played if it already holds. Stopping
    // at the limit looks the same to the caller, which has to check the outcome itself.
    void playUntil(const std::function<bool()>& done, int limit) {
        for (int tick = 0; tick < limit && !done(); ++tick) {
            play(test::aimAtTheLowestEnemy());
        }
    }

    bool save(const std::filesystem::path& file) {
        // The result is part of what gets encoded, so it is filled in first, after the last tick.
        replay_.result = playedResult(replay_.ticks);
        const std::optional<std::vector<uint8_t>> bytes = encodeReplay(replay_);
        return bytes && test::writeWholeFile(file, *bytes);
    }

  private:
    HeadlessGame game_;
    Replay replay_;
};

// The idle player: never steers, never fires, and loses every life.
bool makeLoss(const std::filesystem::path& file) {
    Recorder recorder(seed);
    for (int tick = 0; tick < 20000 && !gameOver; ++tick) {
        recorder.play(TickInput{});
    }
    for (int tick = 0; tick < afterTheEnd; ++tick) {
        recorder.play(TickInput{});
    }
    // The loop above also ends after 20000 ticks, so gameOver is checked again; without it no file
    // is written.
    return gameOver && recorder.save(file);
}

bool makeWin(const std::filesystem::path& file) {
    Recorder recorder(seed);
    recorder.playUntil([] { return won || gameOver; }, 40000);
    for (int tick = 0; tick < afterTheEnd; ++tick) {
        recorder.play(TickInput{});
    }
    return won && recorder.save(file);
}

bool makeNewGameInTheMiddle(const std::filesystem::path& file) {
    Recorder recorder(seed + 1);
    recorder.playUntil([] { return false; }, 2000);
    // Read before the next tick starts another game, to prove that the first one had got
    // somewhere.
    const bool scoredBefore = kills > 0;
    recorder.play(ReplayTick{test::aimAtTheLowestEnemy(), true});
    // The condition never holds, so all 800 ticks are played: 2000 + 1 + 800 = 2801 in the replay.
    recorder.playUntil([] { return false; }, 800);
    return scoredBefore && recorder.save(file);
}

bool makePauses(const std::filesystem::path& file) {
    Recorder recorder(seed + 2);
    for (int tick = 0; tick < 900; ++tick) {
        TickInput input = test::aimAtTheLowestEnemy();
        // Pause is set for 60 ticks (200 to 259), for 30 (500 to 529) and for the single tick 700,
        // while the aiming input carries on.
        input.pause = (tick >= 200 && tick < 260) || (tick >= 500 && tick < 530) || tick == 700;
        recorder.play(input);
    }
    return recorder.save(file);
}

}  // namespace
}  // namespace tarblaze

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_replays <folder>\n");
        return 2;
    }
    const std::filesystem::path games = std::filesystem::path(argv[1]) / "games";
    std::filesystem::create_directories(games);
    using Maker = bool (*)(const std::filesystem::path&);
    const std::pair<const char*, Maker> makers[] = {
        {"loss.tbr", tarblaze::makeLoss},
        {"win.tbr", tarblaze::makeWin},
        {"new-game-in-the-middle.tbr", tarblaze::makeNewGameInTheMiddle},
        {"pauses.tbr", tarblaze::makePauses},
    };
    for (const auto& [name, make] : makers) {
        if (!make(games / name)) {
            std::fprintf(stderr, "make_replays: %s did not come out as meant\n", name);
            return 1;
        }
    }
    return 0;
}
