// The native front end plays the same game as the headless one: the same seed and the
// same input, given as keys, give the same frame in every tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "native/replay_file.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/frame_hash.h"
#include "tests/support/shown_text.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

constexpr uint32_t seed = 777;
constexpr int ticks = 1500;
constexpr int pauseFrom = 300;
constexpr int pauseTo = 340;
constexpr int newGameAt = 900;

// Weaving left and right, firing in bursts, a pause and a New Game.
TickInput scripted(int tick) {
    TickInput input;
    input.steerLeft = tick / 40 % 3 == 0;
    input.steerRight = tick / 40 % 3 == 1;
    input.fire = tick % 7 < 3;
    input.pause = tick >= pauseFrom && tick < pauseTo;
    return input;
}

using test::frameHash;

std::vector<uint64_t> headlessFrames() {
    HeadlessGame headless(playfieldWidth, playfieldHeight);
    headless.start(seed);
    std::vector<uint64_t> hashes;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick == newGameAt) {
            headless.chooseNewGame();
        }
        headless.tick(scripted(tick));
        hashes.push_back(frameHash(headless.frame()));
    }
    return hashes;
}

class NativeReplay : public NativeGameTest {
  protected:
    // Plays the script with keys, as a player would; the frame of every tick.
    std::vector<uint64_t> playWithKeys(int count) {
        std::vector<uint64_t> hashes;
        TickInput held;
        const auto key = [this](SDL_Keycode code, bool was, bool is) {
            if (is && !was) {
                pressKey(code);
            } else if (was && !is) {
                releaseKey(code);
            }
        };
        for (int tick = 0; tick < count; ++tick) {
            const TickInput input = scripted(tick);
            key(SDLK_LEFT, held.steerLeft, input.steerLeft);
            key(SDLK_RIGHT, held.steerRight, input.steerRight);
            key(SDLK_SPACE, held.fire, input.fire);
            if (input.pause != held.pause) {
                pressKey(SDLK_p);
                releaseKey(SDLK_p);
            }
            if (tick == newGameAt) {
                pressKey(SDLK_F2);  // "New game? Y / N"
                releaseKey(SDLK_F2);
                pressKey(SDLK_y);
                releaseKey(SDLK_y);
            }
            held = input;
            runTicks(1);
            hashes.push_back(currentHash());
        }
        return hashes;
    }

    static uint64_t currentHash() {
        return frameHash({frameBufferPixels(), size_t{playfieldWidth} * playfieldHeight});
    }
};

TEST_F(NativeReplay, TheSameSeedAndInputGiveTheHeadlessGamesFrames) {
    const std::vector<uint64_t> expected = headlessFrames();
    NativeGameOptions options = defaultOptions();
    options.seed = seed;
    start(options);
    const std::vector<uint64_t> hashes = playWithKeys(ticks);
    // A game in which something happened: an enemy shot down or a life lost.
    EXPECT_TRUE(kills > 0 || lives < 3) << kills << " " << lives;
    ASSERT_EQ(hashes.size(), expected.size());
    for (int tick = 0; tick < ticks; ++tick) {
        ASSERT_EQ(hashes[tick], expected[tick]) << "tick " << tick;
    }
}

TEST_F(NativeReplay, ARecordedGameHoldsEveryTicksInputAndPlaysBackTheSameFrames) {
    const std::string file = (folder.path() / "game.replay").string();
    NativeGameOptions options = defaultOptions();
    options.seed = seed;
    options.recordPath = file;
    start(options);
    const std::vector<uint64_t> played = playWithKeys(ticks);
    ASSERT_TRUE(stopNativeGame());
    started = false;

    LoadedReplay loaded = readReplayFile(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_EQ(loaded.replay->seed, seed);
    ASSERT_EQ(loaded.replay->ticks.size(), size_t{ticks});
    for (int tick = 0; tick < ticks; ++tick) {
        ReplayTick expected{scripted(tick), tick == newGameAt};
        ASSERT_EQ(loaded.replay->ticks[tick], expected) << "tick " << tick;
    }

    NativeGameOptions playback = defaultOptions();
    playback.seed = seed + 1;  // the file's seed counts
    playback.replay = loaded.replay;
    start(playback);
    pressKey(SDLK_LEFT);  // the player's keys play no part (Right would speed it up)
    pressKey(SDLK_SPACE);
    for (int tick = 0; tick < ticks; ++tick) {
        runTicks(1);
        ASSERT_EQ(currentHash(), played[tick]) << "tick " << tick;
    }
    // The recorded game is over: the last frame stays.
    runTicks(10);
    EXPECT_EQ(currentHash(), played.back());
}

// A game killed outright, which never reaches the end's writing, keeps what was played
// up to the last write.
TEST_F(NativeReplay, TheRecordingIsWrittenWhileTheGameGoesOn) {
    const std::string file = (folder.path() / "game.replay").string();
    NativeGameOptions options = defaultOptions();
    options.recordPath = file;
    start(options);
    pressKey(SDLK_RIGHT);
    runTicks(10);
    releaseKey(SDLK_RIGHT);
    runTicks(static_cast<int>(recordingWriteTicks) - 10 + 5);

    const LoadedReplay written = readReplayFile(file);
    ASSERT_TRUE(written.replay) << written.error;
    EXPECT_EQ(written.replay->seed, options.seed);
    ASSERT_EQ(written.replay->ticks.size(), recordingWriteTicks);
    for (size_t tick = 0; tick < recordingWriteTicks; ++tick) {
        ASSERT_EQ(written.replay->ticks[tick].input.steerRight, tick < 10) << "tick " << tick;
    }
}

// A recorded game shown again: the strip says so; P, Esc and another window pause it,
// Right held shows four of its ticks in each tick's time, and at its end Enter shows it
// again; F2 leaves it for a game of one's own.
TEST_F(NativeReplay, ARecordedGameShownAgainPausesSpeedsUpAndIsLeftForANewGame) {
    const size_t length = 60;
    Replay recorded{seed, std::vector<ReplayTick>(length)};
    for (ReplayTick& tick : recorded.ticks) {
        tick.input.steerRight = true;  // the car drives right, 2 pixels a tick
    }
    NativeGameOptions options = defaultOptions();
    options.replay = recorded;
    start(options);
    EXPECT_TRUE(shows("replay"));
    EXPECT_TRUE(shows("Right: 4x, P: pause"));
    runTicks(10);
    EXPECT_EQ(player.x, 6 + 10 * 2);

    for (SDL_Keycode pause : {SDLK_p, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(pause));
        pressKey(pause);
        releaseKey(pause);
        runTicks(5);
        EXPECT_EQ(player.x, 26);
        EXPECT_TRUE(shows("replay paused"));
        pressKey(pause);
        releaseKey(pause);
        runTicks(0);
    }
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runTicks(5);
    EXPECT_EQ(player.x, 26);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runTicks(2);  // 12 shown
    EXPECT_EQ(player.x, 30);

    pressKey(SDLK_RIGHT);
    runTicks(5);  // 32 shown
    EXPECT_EQ(player.x, 30 + 4 * 5 * 2);
    EXPECT_TRUE(shows("replay at 4x"));
    runTicks(10);  // the last 28, and nothing after them
    releaseKey(SDLK_RIGHT);
    runTicks(3);
    EXPECT_EQ(player.x, 6 + static_cast<int32_t>(length) * 2);
    EXPECT_TRUE(shows("replay over"));
    EXPECT_TRUE(shows("Enter: watch again"));

    // Again from its first tick.
    pressKey(SDLK_RETURN);
    runTicks(0);
    EXPECT_EQ(player.x, 6);
    runTicks(3);
    EXPECT_EQ(player.x, 12);

    // F2: a new game, steered by the player's own keys.
    pressKey(SDLK_F2);
    runTicks(1);
    EXPECT_EQ(player.x, 6);
    EXPECT_FALSE(shows("replay"));
    pressKey(SDLK_LEFT);
    runTicks(0);
    player.x = 100;
    runTicks(3);
    EXPECT_EQ(player.x, 94);
}

// A recording whose folder went away after the start: every write fails, the first is
// told, the later ones are not, and the game plays on.
TEST_F(NativeReplay, ARecordingThatCannotBeWrittenIsToldOnce) {
    const std::filesystem::path folderGone = folder.path() / "gone";
    std::filesystem::create_directories(folderGone);
    NativeGameOptions options = defaultOptions();
    options.recordPath = (folderGone / "game.replay").string();
    start(options);
    std::filesystem::remove_all(folderGone);
    ASSERT_TRUE(test::writeWholeFile(folderGone, "a file in the folder's place"));
    testing::internal::CaptureStderr();
    runTicks(static_cast<int>(recordingWriteTicks) * 3);
    EXPECT_FALSE(stopNativeGame());
    started = false;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "tarblaze: cannot write the recording " + options.recordPath + "\n");
}

}  // namespace
}  // namespace tarblaze
