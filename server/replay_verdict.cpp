/*
 * Turns away replays that can be refused from their recorded data alone, then plays the rest and
 * notes where the game first ends. judgeReplay feeds the ticks in one by one, reads score and
 * state hash from the game itself, and at last compares the played outcome with the claimed one.
 * An empty refusal means the replay passed.
 */
#include "server/replay_verdict.h"

#include <algorithm>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay_result.h"

namespace tarblaze::scores {

namespace {

std::string refusalBeforePlay(const Replay& replay) {
    if (!replay.result) {
        return "a replay of version 1 holds no result to check";
    }
    // Reads through result, so a missing result has to be refused first.
    if (replay.result->rules != gameRulesVersion) {
        return "recorded with rules version " + std::to_string(replay.result->rules) +
               "; this table ranks games of rules version " + std::to_string(gameRulesVersion);
    }
    if (std::any_of(replay.ticks.begin(), replay.ticks.end(),
                    [](const ReplayTick& tick) { return tick.newGame; })) {
        return "a New Game inside: a table ranks one game played from its start";
    }
    return {};
}

}  // namespace

Verdict judgeReplay(const Replay& replay, int32_t frameWidth, int32_t frameHeight) {
    Verdict verdict;
    verdict.refusal = refusalBeforePlay(replay);
    if (!verdict.refusal.empty()) {
        return verdict;
    }
    HeadlessGame headless(frameWidth, frameHeight);
    headless.start(replay.seed);
    uint32_t played = 0;
    for (const ReplayTick& tick : replay.ticks) {
        headless.tick(tick.input);
        ++played;
        // played is at least 1 here, so endTick 0 can only mean no end yet. The first end is kept:
        // a game over at tick 500 of 700 gives endTick 500, whatever the last 200 ticks do.
        if (verdict.endTick == 0 && (gameOver || won)) {
            verdict.endTick = played;
            verdict.endHash = gameStateHash();
            verdict.score = gameScore();
        }
    }
    if (verdict.endTick == 0) {
        verdict.refusal = "unfinished: the game is still on after its last tick";
    } else if (playedResult(replay.ticks) != *replay.result) {
        verdict.refusal = "its play does not give what it claims: " + std::to_string(gameScore()) +
                          " points played, " + std::to_string(replay.result->score) +
                          " claimed, or another end";
    }
    return verdict;
}

}  // namespace tarblaze::scores
