// The recorded games in tests/replays/games, each played back through the headless game:
// it must end as it ended when it was recorded, and as its kind of game must end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

Replay committedReplay(const std::string& name) {
    const std::vector<uint8_t> bytes =
        test::readWholeFile(std::string(TARBLAZE_REPLAY_DIR) + "/" + name);
    DecodedReplay decoded = decodeReplay(bytes);
    EXPECT_TRUE(decoded.replay) << name << ": " << decoded.error;
    return decoded.replay.value_or(Replay{});
}

void playBack(HeadlessGame& headless, const Replay& replay) {
    headless.start(replay.seed);
    for (const ReplayTick& tick : replay.ticks) {
        if (tick.newGame) {
            headless.chooseNewGame();
        }
        headless.tick(tick.input);
    }
}

enum class Ending { lost, won, playing };

struct Case {
    const char* file;
    Ending ending;
    uint32_t games;
    bool paused;  // some ticks are paused
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file;
}

class CommittedReplay : public testing::TestWithParam<Case> {};

TEST_P(CommittedReplay, EndsAsItEndedWhenRecorded) {
    const Case& c = GetParam();
    const Replay replay = committedReplay(c.file);
    ASSERT_TRUE(replay.result) << "a replay with its result";
    HeadlessGame headless;
    playBack(headless, replay);

    EXPECT_FALSE(playedWithOtherRules(replay));
    EXPECT_EQ(playedResult(replay.ticks), *replay.result);
    EXPECT_EQ(replay.result->games, c.games);
    EXPECT_EQ(gameOver, c.ending == Ending::lost);
    EXPECT_EQ(won, c.ending == Ending::won);
    EXPECT_EQ(std::any_of(replay.ticks.begin(), replay.ticks.end(),
                          [](const ReplayTick& tick) { return tick.input.pause; }),
              c.paused);
    // The score a finished game hands to the high-score entry, or the one shown last.
    if (c.ending == Ending::playing) {
        ASSERT_FALSE(headless.calls.scoresShown.empty());
        EXPECT_EQ(headless.calls.scoresShown.back(), replay.result->score);
    } else {
        EXPECT_EQ(headless.calls.highScores, std::vector<uint32_t>{replay.result->score});
    }
    if (c.ending == Ending::won) {
        EXPECT_GE(replay.result->score, 2500u);
    }
    if (c.ending == Ending::lost) {
        EXPECT_LE(lives, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, CommittedReplay,
                         testing::Values(Case{"loss.tbr", Ending::lost, 1, false},
                                         Case{"win.tbr", Ending::won, 1, false},
                                         Case{"new-game-in-the-middle.tbr", Ending::playing, 2,
                                              false},
                                         Case{"pauses.tbr", Ending::playing, 1, true}),
                         [](const auto& named) {
                             std::string name = named.param.file;
                             name.resize(name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Each part of the result counts; a replay without one (version 1) is never found wrong.
TEST(CommittedReplayResult, AResultThatDiffersInAnyPartIsFoundOut) {
    const Replay recorded = committedReplay("pauses.tbr");
    ASSERT_TRUE(recorded.result);
    HeadlessGame headless;
    playBack(headless, recorded);
    ASSERT_FALSE(playedWithOtherRules(recorded));

    const auto changed = [&](auto change) {
        Replay replay = recorded;
        change(*replay.result);
        return playedWithOtherRules(replay);
    };
    EXPECT_TRUE(changed([](ReplayResult& r) { r.score += 100; }));
    EXPECT_TRUE(changed([](ReplayResult& r) { r.games += 1; }));
    EXPECT_TRUE(changed([](ReplayResult& r) { r.stateHash ^= 1; }));
    EXPECT_TRUE(changed([](ReplayResult& r) { r.rules += 1; }));
    Replay firstVersion = recorded;
    firstVersion.result.reset();
    EXPECT_FALSE(playedWithOtherRules(firstVersion));
}

// One tick less leaves the game elsewhere: the hash follows the game, not the file.
TEST(CommittedReplayResult, AReplayCutShortEndsWithOtherRules) {
    Replay replay = committedReplay("pauses.tbr");
    replay.ticks.pop_back();
    HeadlessGame headless;
    playBack(headless, replay);
    EXPECT_TRUE(playedWithOtherRules(replay));
}

}  // namespace
}  // namespace tarblaze
