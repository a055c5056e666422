// The native game and the real score server on loopback: today's road fetched, played
// to its end with the committed winning game's input, sent and ranked, the rank in the
// strip; and a game that could not be sent kept in the outbox folder and sent at the
// next start.

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "frontend/front_end.h"
#include "native/replay_file.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/server/score_server_process.h"

namespace tarblaze {
namespace {

using test::ScoreServerProcess;

class OnlineGameTest : public NativeGameTest {
  protected:
    void SetUp() override {
        NativeGameTest::SetUp();
        const LoadedReplay loaded = readReplayFile(std::string(TARBLAZE_REPLAY_DIR) + "/win.tbr");
        ASSERT_TRUE(loaded.replay && loaded.replay->result);
        win = *loaded.replay;
        database = "sqlite:" + (folder.path() / "scores.db").string();
        outbox = dataFolder / "tarblaze" / "outbox";
    }
    void serve(int port = 0) {
        std::vector<std::string> arguments{"--seed", std::to_string(win.seed)};
        if (port != 0) {
            arguments.insert(arguments.end(), {"--port", std::to_string(port)});
        }
        server.emplace(database, arguments);
        ASSERT_TRUE(server->running());
    }
    NativeGameOptions onlineOptions(int port) const {
        NativeGameOptions options = defaultOptions();
        options.settings.online = {true, "http://127.0.0.1:" + std::to_string(port), ""};
        options.seed = win.seed + 1;  // so that only today's road can bring the server's
        options.outboxFolder = outbox.string();
        return options;
    }
    std::string notice() { return frontend::frontEndView(loopClockNs()).notice; }
    // Passes of the loop until the notice starts so; at most a few seconds.
    bool waitForNotice(std::string_view start) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!notice().starts_with(start) && std::chrono::steady_clock::now() < until) {
            handleEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return notice().starts_with(start);
    }
    // The committed game's input, key by key, one tick at a time: the player's own game.
    void playTheWinningGame() {
        TickInput held;
        const auto follow = [&](bool now, bool& was, SDL_Keycode key) {
            if (now != was) {
                now ? pressKey(key) : releaseKey(key);
                was = now;
            }
        };
        for (const ReplayTick& tick : win.ticks) {
            ASSERT_FALSE(tick.input.pause || tick.newGame);
            follow(tick.input.steerLeft, held.steerLeft, SDLK_LEFT);
            follow(tick.input.steerRight, held.steerRight, SDLK_RIGHT);
            follow(tick.input.fire, held.fire, SDLK_SPACE);
            runTicks(1);
        }
        follow(false, held.steerLeft, SDLK_LEFT);
        follow(false, held.steerRight, SDLK_RIGHT);
        follow(false, held.fire, SDLK_SPACE);
        runTicks(1);
    }
    size_t keptCount() const {
        std::error_code error;
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(outbox, error)) {
            ++count;
        }
        return count;
    }

    Replay win;
    std::string database;
    std::filesystem::path outbox;
    std::optional<ScoreServerProcess> server;
};

TEST_F(OnlineGameTest, TodaysRoadIsPlayedSentAndRanked) {
    serve();
    NativeGameOptions options = onlineOptions(server->port());
    options.today = true;
    start(options);
    ASSERT_TRUE(waitForNotice("Today's road, "));
    EXPECT_EQ(frontend::recordingNow().seed, win.seed);
    playTheWinningGame();
    ASSERT_TRUE(frontend::nameEntryOpen());  // a record of the empty local table
    typeText("Ann");
    tap(SDLK_RETURN);
    handleEvents();
    ASSERT_TRUE(waitForNotice("Today's road: ")) << notice();
    EXPECT_EQ(notice(), "Today's road: rank 1");
    EXPECT_EQ(keptCount(), 0u);
    const test::Answer table = server->get("/api/scores");
    EXPECT_NE(table.body.find("\"name\": \"Ann\""), std::string::npos) << table.body;
    EXPECT_NE(table.body.find("\"score\": " + std::to_string(win.result->score)), std::string::npos)
        << table.body;
}

// The server goes down before the game ends: the game is kept, and sent when the next
// run starts with the server up again at the same address.
TEST_F(OnlineGameTest, AGameTheServerDidNotGetIsSentAtTheNextStart) {
    serve();
    const int port = server->port();
    NativeGameOptions options = onlineOptions(port);
    options.settings.online.name = "Bo";
    options.today = true;
    start(options);
    ASSERT_TRUE(waitForNotice("Today's road, "));
    server.reset();
    playTheWinningGame();
    tap(SDLK_RETURN);  // the record under the name offered: none typed
    handleEvents();
    ASSERT_TRUE(waitForNotice("Today's road not sent")) << notice();
    EXPECT_EQ(keptCount(), 1u);
    stopNativeGame();
    started = false;

    serve(port);
    start(onlineOptions(port));
    ASSERT_TRUE(waitForNotice("Today's road: ")) << notice();
    EXPECT_EQ(notice(), "Today's road: rank 1");
    EXPECT_EQ(keptCount(), 0u);
    const std::string table = server->get("/api/scores").body;
    EXPECT_NE(table.find("\"name\": \"Bo\""), std::string::npos) << table;
}

}  // namespace
}  // namespace tarblaze
