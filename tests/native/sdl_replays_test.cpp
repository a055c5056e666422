// The recorded games in tests/replays/games, each read by the native game's file layer
// and played back by the native game in SDL's offscreen window: each ends as it ended
// when it was recorded, and one whose result differs is said to be of other rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay_result.h"
#include "native/replay_file.h"
#include "native/sdl_video.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"

namespace tarblaze {
namespace {

// The colour the strip's notice is drawn in (as presented, without alpha); nothing else
// in the strip has it.
constexpr uint32_t noticeColour = 0x00FFD040;

std::string committedFile(const std::string& name) {
    return std::string(TARBLAZE_REPLAY_DIR) + "/" + name;
}

class NativePlayback : public NativeGameTest {
  protected:
    // Plays the replay to its end and one tick past it; returns what standard error got.
    std::string playToTheEnd(const Replay& replay) {
        NativeGameOptions options = defaultOptions();
        options.replay = replay;
        start(options);
        testing::internal::CaptureStderr();
        runTicks(static_cast<int>(replay.ticks.size()) + 1);
        presentNow();
        return testing::internal::GetCapturedStderr();
    }

    int noticePixelsInTheStrip() const {
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = presentedPixels(width, height);
        int found = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = width * playfieldWidth / windowPictureWidth; x < width; ++x) {
                found += (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) == noticeColour;
            }
        }
        return found;
    }
};

class CommittedNativePlayback : public NativePlayback,
                                public testing::WithParamInterface<const char*> {};

TEST_P(CommittedNativePlayback, EndsAsRecordedAndSaysNothing) {
    const LoadedReplay loaded = readReplayFile(committedFile(GetParam()));
    ASSERT_TRUE(loaded.replay) << loaded.error;
    ASSERT_TRUE(loaded.replay->result);
    const std::string said = playToTheEnd(*loaded.replay);
    EXPECT_EQ(playedResult(loaded.replay->ticks), *loaded.replay->result);
    EXPECT_EQ(said.find(otherRulesMessage), std::string::npos) << said;
    EXPECT_EQ(noticePixelsInTheStrip(), 0);
}

INSTANTIATE_TEST_SUITE_P(Games, CommittedNativePlayback,
                         testing::Values("loss.tbr", "win.tbr", "new-game-in-the-middle.tbr",
                                         "pauses.tbr"),
                         [](const auto& named) {
                             std::string name = named.param;
                             name.resize(name.find('.'));
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

TEST_F(NativePlayback, AReplayThatEndsOtherwiseIsSaidOnStandardErrorAndInTheStrip) {
    LoadedReplay loaded = readReplayFile(committedFile("pauses.tbr"));
    ASSERT_TRUE(loaded.replay) << loaded.error;
    loaded.replay->result->score += 100;
    const std::string said = playToTheEnd(*loaded.replay);
    EXPECT_EQ(said, "tarblaze: " + std::string(otherRulesMessage) + "\n");
    EXPECT_GT(noticePixelsInTheStrip(), 0);
    // Said once, however long the last frame stays.
    testing::internal::CaptureStderr();
    runTicks(50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// What the native game records as a game's result is what the headless game comes to
// with the same seed and input: a recording made here plays back checked everywhere.
TEST_F(NativePlayback, ARecordingCarriesTheResultTheHeadlessGameComesTo) {
    const std::string file = (folder.path() / "game.replay").string();
    NativeGameOptions options = defaultOptions();
    options.seed = 4242;
    options.recordPath = file;
    start(options);
    pressKey(SDLK_SPACE);
    pressKey(SDLK_RIGHT);
    runTicks(400);
    releaseKey(SDLK_RIGHT);
    pressKey(SDLK_F2);  // a New Game among the ticks: F2 asks, Y says yes
    releaseKey(SDLK_F2);
    pressKey(SDLK_y);
    releaseKey(SDLK_y);
    runTicks(300);
    ASSERT_TRUE(stopNativeGame());
    started = false;

    const LoadedReplay recorded = readReplayFile(file);
    ASSERT_TRUE(recorded.replay) << recorded.error;
    ASSERT_TRUE(recorded.replay->result) << "a recording of version 2";
    EXPECT_EQ(recorded.replay->result->games, 2u);
    HeadlessGame headless(playfieldWidth, playfieldHeight);
    headless.start(recorded.replay->seed);
    for (const ReplayTick& tick : recorded.replay->ticks) {
        if (tick.newGame) {
            headless.chooseNewGame();
        }
        headless.tick(tick.input);
    }
    EXPECT_EQ(playedResult(recorded.replay->ticks), *recorded.replay->result);
}

}  // namespace
}  // namespace tarblaze
