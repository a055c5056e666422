// The server's workers draw into a 1x1 frame (verifyingFrameSide). The drawing draws
// random numbers (the shot's flicker), so a smaller frame is only allowed if every
// verdict stays what it is at the game's own frame: on every committed replay and on a
// set of generated games that win, lose, pause and steer at random.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "server/replay_verdict.h"
#include "tests/support/aiming_player.h"
#include "tests/support/whole_file.h"

namespace tarblaze::scores {
namespace {

constexpr int32_t gameWidth = 256;
constexpr int32_t gameHeight = 512;

void expectTheSameVerdict(const Replay& replay, const std::string& what) {
    const Verdict atGameFrame = judgeReplay(replay, gameWidth, gameHeight);
    const uint64_t hashAtGameFrame = gameStateHash();
    const Verdict small = judgeReplay(replay, verifyingFrameSide, verifyingFrameSide);
    EXPECT_EQ(small, atGameFrame) << what;
    EXPECT_EQ(gameStateHash(), hashAtGameFrame) << what;
}

TEST(SmallFrame, CommittedReplaysGetTheSameVerdicts) {
    for (const char* name : {"loss.tbr", "win.tbr", "new-game-in-the-middle.tbr", "pauses.tbr"}) {
        const std::vector<uint8_t> bytes =
            test::readWholeFile(std::string(TARBLAZE_REPLAY_DIR) + "/" + name);
        const DecodedReplay decoded = decodeReplay(bytes);
        ASSERT_TRUE(decoded.replay) << name;
        expectTheSameVerdict(*decoded.replay, name);
    }
}

// The aiming player, with every so often a stretch of random keys: games that end in
// wins and losses at many ticks, recorded at the game's own frame.
TEST(SmallFrame, GeneratedGamesGetTheSameVerdicts) {
    int wins = 0;
    int losses = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        std::mt19937 dice(seed);
        Replay replay;
        replay.seed = seed * 7919u;
        {
            HeadlessGame headless(gameWidth, gameHeight);
            headless.start(replay.seed);
            for (int tick = 0; tick < 30000 && !gameOver && !won; ++tick) {
                TickInput input = test::aimAtTheLowestEnemy();
                if (dice() % 100 < seed % 5 * 6) {
                    input = TickInput{dice() % 2 == 0, dice() % 2 == 0, dice() % 2 == 0,
                                      dice() % 8 == 0};
                }
                headless.tick(input);
                replay.ticks.push_back(ReplayTick{input, false});
            }
            wins += won;
            losses += gameOver;
            replay.result = playedResult(replay.ticks);
        }
        expectTheSameVerdict(replay, "seed " + std::to_string(replay.seed));
        EXPECT_EQ(judgeReplay(replay, verifyingFrameSide, verifyingFrameSide).refusal, "")
            << "seed " << replay.seed;
    }
    // The set holds both ends.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

}  // namespace
}  // namespace tarblaze::scores
