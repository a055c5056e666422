// The score table's verdicts, through the real tarblaze-scores on loopback, against
// SQLite and against a throwaway PostgreSQL cluster: what a player's client would see.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/percent_encoding.h"
#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "tests/server/score_server_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

using test::Answer;
using test::ScoreServerProcess;

// The seed every committed game but two was recorded from (tests/replays/make_replays.cpp).
constexpr uint32_t daySeed = 20240611;

// The folder of the committed games is fixed when the tests are built, so the working directory
// does not matter.
std::vector<uint8_t> committed(const std::string& name) {
    return test::readWholeFile(std::string(TARBLAZE_REPLAY_DIR) + "/" + name);
}

// Bytes that do not decode give an empty replay instead of a crash; the game then never ends, and
// ticksToTheEnd gives 0.
Replay decoded(const std::vector<uint8_t>& bytes) {
    return decodeReplay(bytes).replay.value_or(Replay{});
}

std::vector<uint8_t> encoded(const Replay& replay) {
    return encodeReplay(replay).value_or(std::vector<uint8_t>{});
}

// The replay with the result its ticks truly give: an honest recording of other play.
Replay withPlayedResult(Replay replay) {
    HeadlessGame headless;
    headless.start(replay.seed);
    for (const ReplayTick& tick : replay.ticks) {
        // The choice of New Game comes before the input of the same tick; in the other order the
        // input would go to the old game.
        if (tick.newGame) {
            headless.chooseNewGame();
        }
        headless.tick(tick.input);
    }
    // Taken only after the last tick has run: the call gets neither the seed nor the headless
    // game, so it relies on the state the loop has left behind.
    replay.result = playedResult(replay.ticks);
    return replay;
}

// How many ticks the game of the replay runs until it is over or won.
size_t ticksToTheEnd(const Replay& replay) {
    HeadlessGame headless;
    headless.start(replay.seed);
    // The end is looked for after each tick, so the count includes the tick that ended the game:
    // an end at index 99 gives 100. A replay that never ends gives 0. New Game marks are not
    // followed here, unlike in withPlayedResult.
    for (size_t played = 0; played < replay.ticks.size(); ++played) {
        headless.tick(replay.ticks[played].input);
        // These are the game's global state, which the headless game advances; a second game
        // started in between would overwrite it.
        if (gameOver || won) {
            return played + 1;
        }
    }
    return 0;
}

// Finds the first field of that name, so on a table "rank" gives the top row's. The pattern wants
// exactly one space after the colon, as the server writes it. A missing field gives -1.
int64_t numberIn(const std::string& json, const std::string& field) {
    std::smatch found;
    const std::regex pattern("\"" + field + "\": (-?[0-9]+)");
    return std::regex_search(json, found, pattern) ? std::stoll(found[1]) : -1;
}

std::string errorOf(const Answer& answer) {
    std::smatch found;
    // The text is read up to the next quote; an answer without an error gives the empty string.
    static const std::regex pattern("\"error\": \"([^\"]*)\"");
    return std::regex_search(answer.body, found, pattern) ? found[1].str() : "";
}

// A raw connection, for what a library client would not send: trickles, stalls.
class RawConnection {
  public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is only remembered here; it shows when send returns false.
        connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int on = 1;
        // Without this the kernel may gather small writes into one packet, and a trickle of single
        // bytes would not arrive as a trickle.
        setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // recv gives up after 100 ms, so receive gets to look at its clock even when the server is
        // silent.
        timeval wait{0, 100000};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawConnection() { close(socket_); }
    // A copy would close the same descriptor a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(std::string_view bytes) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error instead
        // of SIGPIPE. A write that is only partly taken counts as failed too.
        return connected_ && ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(bytes.size());
    }
    // Whatever arrives within the wait; closed tells whether the server closed.
    std::string receive(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        // Runs for the whole wait unless the server closes, even when an answer is already there.
        // A negative result, such as the 100 ms running out, just goes round again. The text
        // gathered over the connection's whole life is returned, not only what is new.
        while (!closed && std::chrono::steady_clock::now() < until) {
            char buffer[4096];
            const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
            if (got == 0) {
                closed = true;
            } else if (got > 0) {
                received_.append(buffer, static_cast<size_t>(got));
            }
        }
        return received_;
    }

    bool closed = false;

  private:
    int socket_;
    bool connected_ = false;
    std::string received_;
};

// Each test runs once for each store, with a fixture and a database of its own, so no test sees
// another's scores.
class ScoreServerTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite") {
            database_ = "sqlite:" + (folder_.path() / "scores.db").string();
        } else {
            database_ = test::freshPostgresDatabase();
            if (database_.empty()) {
                // A skip in SetUp also keeps the test's body from running, so no test goes on with
                // an empty database URL.
                GTEST_SKIP() << "no PostgreSQL cluster (tests/server/postgres-cluster.sh)";
            }
        }
    }

    // A server of the day daySeed, and these settings besides.
    ScoreServerProcess& serve(std::vector<std::string> arguments = {}) {
        // The upload time is cut to 2 s so that the trickling upload is over soon; a test's own
        // arguments follow these.
        arguments.insert(arguments.begin(),
                         {"--seed", std::to_string(daySeed), "--upload-seconds", "2"});
        // emplace first ends the server of an earlier call, so a reference from that call is dead
        // after this one.
        server_.emplace(database_, arguments);
        EXPECT_TRUE(server_->running());
        return *server_;
    }

    // Members are destroyed in reverse order: the server ends before the folder that holds its
    // SQLite file is removed.
    test::TempFolder folder_;
    std::string database_;
    std::optional<ScoreServerProcess> server_;
};

TEST_P(ScoreServerTest, ADayGameIsStoredRankedListedAndGivenBackAsSent) {
    ScoreServerProcess& server = serve();
    const Answer today = server.get("/api/today");
    EXPECT_EQ(today.status, 200);
    EXPECT_EQ(numberIn(today.body, "seed"), daySeed);

    const std::vector<uint8_t> win = committed("win.tbr");
    // The replay is decoded as well because the table is expected to show the ticks up to the end
    // of the game, which are counted from it.
    const Replay winReplay = decoded(win);
    const Answer stored = server.submit("Ann", win);
    ASSERT_EQ(stored.status, 201) << stored.body;
    EXPECT_EQ(numberIn(stored.body, "rank"), 1);
    const int64_t winId = numberIn(stored.body, "id");

    // A game of fewer points ranks below it.
    const Answer loss = server.submit("Bob", committed("loss.tbr"));
    ASSERT_EQ(loss.status, 201) << loss.body;
    EXPECT_EQ(numberIn(loss.body, "rank"), 2);

    const Answer table = server.get("/api/scores");
    ASSERT_EQ(table.status, 200);
    EXPECT_EQ(numberIn(table.body, "seed"), daySeed);
    // The order is fixed by the pattern: rank 1 must be Ann with the id given at submission, and
    // Bob must follow directly. The time is matched by shape alone, 20 characters as in
    // 2024-06-11T07:05:09Z.
    const std::regex firstRow("\"scores\": \\[\\{\"rank\": 1, \"id\": " + std::to_string(winId) +
                              ", \"name\": \"Ann\", \"score\": 2500, \"ticks\": " +
                              std::to_string(ticksToTheEnd(winReplay)) +
                              ", \"when\": \"[0-9T:Z-]{20}\"\\}, "
                              "\\{\"rank\": 2, \"id\": [0-9]+, \"name\": \"Bob\", \"score\": 0");
    EXPECT_TRUE(std::regex_search(table.body, firstRow)) << table.body;
    EXPECT_EQ(numberIn(server.get("/api/scores?limit=1").body, "rank"), 1);
    // The first row alone would not prove that the limit cut anything; Bob's absence does.
    EXPECT_EQ(server.get("/api/scores?limit=1").body.find("Bob"), std::string::npos);

    const Answer bytes = server.get("/api/scores/" + std::to_string(winId) + "/replay");
    EXPECT_EQ(bytes.status, 200);
    // Compared byte for byte: the server must hand back what was sent, not a replay it has encoded
    // anew.
    EXPECT_EQ(bytes.body, std::string(win.begin(), win.end()));
    EXPECT_EQ(server.get("/api/scores/999999/replay").status, 404);
}

// Ties: the fewer ticks first, then the earlier submission.
TEST_P(ScoreServerTest, EqualScoresRankByFewerTicksThenEarlierSubmission) {
    ScoreServerProcess& server = serve();
    // Three losses of the idle player, each 0 points: the plain one, one that starts with
    // a pause of 30 ticks (the same game, 30 ticks longer) and one with a pause of 10.
    const Replay idle = decoded(committed("loss.tbr"));
    // The pause goes in front, so the play after it stays the same. The result has to be worked
    // out again, since the recorded one belongs to the shorter replay.
    const auto pausedFirst = [&](size_t ticks) {
        Replay replay = idle;
        replay.ticks.insert(replay.ticks.begin(), ticks,
                            ReplayTick{TickInput{false, false, false, true}, false});
        return encoded(withPlayedResult(replay));
    };
    // The longest goes in first and the shortest last, so each newcomer must overtake the ones
    // before it; a table ordered by time of arrival alone would fail here.
    ASSERT_EQ(server.submit("Long", pausedFirst(30)).status, 201);
    const Answer shorter = server.submit("Short", pausedFirst(10));
    ASSERT_EQ(shorter.status, 201) << shorter.body;
    EXPECT_EQ(numberIn(shorter.body, "rank"), 1);
    const Answer plain = server.submit("Plain", committed("loss.tbr"));
    EXPECT_EQ(numberIn(plain.body, "rank"), 1);
    const std::string table = server.get("/api/scores").body;
    // The names' places in the text of the answer stand for the order of the rows.
    EXPECT_LT(table.find("Plain"), table.find("Short"));
    EXPECT_LT(table.find("Short"), table.find("Long"));
}

TEST_P(ScoreServerTest, TheSameGameIsRefusedHoweverItIsDressedUp) {
    ScoreServerProcess& server = serve();
    const std::vector<uint8_t> win = committed("win.tbr");
    ASSERT_EQ(server.submit("Ann", win).status, 201);
    EXPECT_EQ(server.submit("Ann", win).status, 409);
    // The name plays no part in what counts as the same game; otherwise one recording could fill
    // the table under many names.
    EXPECT_EQ(server.submit("Someone else", win).status, 409);

    const Replay replay = decoded(win);
    const size_t end = ticksToTheEnd(replay);
    // A replay that failed to decode or never ends would give 0 and leave the changes below
    // without meaning.
    ASSERT_GT(end, 0u);
    // More ticks of the end picture, some paused, some steering.
    Replay appended = replay;
    for (int tick = 0; tick < 500; ++tick) {
        appended.ticks.push_back(
            ReplayTick{TickInput{tick % 3 == 0, false, true, tick % 2 == 0}, false});
    }
    // The result is worked out for the longer recording, so the replay is honest in itself and the
    // 409 can only come from recognising the game, not from a claim that does not fit.
    const Answer longer = server.submit("Ann", encoded(withPlayedResult(appended)));
    EXPECT_EQ(longer.status, 409) << longer.body;
    // Fire pressed while the shot is still climbing: no second shot, the same game.
    Replay idleFire = replay;
    {
        HeadlessGame headless;
        headless.start(replay.seed);
        for (size_t i = 0; i < end; ++i) {
            ReplayTick& tick = idleFire.ticks[i];
            // The shot is looked at before the tick is played, as fire would be. The headless game
            // is then fed the changed input, so the next tick is judged by the altered play and
            // not by the original.
            if (player.shotActive != 0 && !tick.input.fire) {
                tick.input.fire = true;
            }
            headless.tick(tick.input);
        }
    }
    // If no tick had been changed, the 409 below would only repeat the plain second submission.
    ASSERT_NE(idleFire.ticks, replay.ticks);
    const Answer sameGame = server.submit("Ann", encoded(withPlayedResult(idleFire)));
    EXPECT_EQ(sameGame.status, 409) << sameGame.body;
}

// Servers that share one database hold no state of their own: they draw the same road
// from the secret kept there, and the database refuses a game the other one stored.
TEST_P(ScoreServerTest, ServersSharingADatabaseAgreeOnTheRoadAndTheTable) {
    {
        // Neither server is given a seed, so both must derive the road from what the database
        // holds. The block ends them before the servers with the fixed seed start.
        const ScoreServerProcess first(database_, {});
        const ScoreServerProcess second(database_, {});
        ASSERT_TRUE(first.running() && second.running());
        const Answer today = first.get("/api/today");
        EXPECT_EQ(today.status, 200);
        EXPECT_EQ(second.get("/api/today").body, today.body);
    }
    ScoreServerProcess& first = serve();
    // The committed games were recorded on daySeed, so this server needs the same fixed seed to
    // accept them.
    ScoreServerProcess second(database_, {"--seed", std::to_string(daySeed)});
    const std::vector<uint8_t> win = committed("win.tbr");
    const Answer stored = first.submit("Ann", win);
    ASSERT_EQ(stored.status, 201) << stored.body;
    // The game went in through the first server, so the second can only know it from the database.
    EXPECT_EQ(second.submit("Ann", win).status, 409);
    const Answer loss = second.submit("Bob", committed("loss.tbr"));
    // Rank 2 shows that the second server counts the row the first one wrote.
    EXPECT_EQ(numberIn(loss.body, "rank"), 2) << loss.body;
    EXPECT_EQ(first.get("/api/scores").body, second.get("/api/scores").body);
}

TEST_P(ScoreServerTest, ForgeriesAreRefusedEvenWithTheirChecksumMended) {
    ScoreServerProcess& server = serve();
    const Replay win = decoded(committed("win.tbr"));
    const size_t end = ticksToTheEnd(win);

    Replay raised = win;
    // Only the claim changes and the ticks stay, so playing the game gives 100 points less than it
    // says.
    raised.result->score += 100;
    Answer answer = server.submit("Ann", encoded(raised));
    EXPECT_EQ(answer.status, 422);
    EXPECT_NE(errorOf(answer).find("does not give what it claims"), std::string::npos)
        << answer.body;

    Replay otherInputs = win;
    // Forty ticks from the middle of the game have their left steering reversed while the old
    // result is kept, so the claim no longer belongs to this play.
    for (size_t i = end / 2; i < end / 2 + 40; ++i) {
        otherInputs.ticks[i].input.steerLeft = !otherInputs.ticks[i].input.steerLeft;
    }
    EXPECT_EQ(server.submit("Ann", encoded(otherInputs)).status, 422);

    Replay otherHash = win;
    // A single bit is enough: the score is still right, but the final state is compared as well.
    otherHash.result->stateHash ^= 1;
    EXPECT_EQ(server.submit("Ann", encoded(otherHash)).status, 422);

    Replay otherSeed = win;
    otherSeed.seed += 1;
    // The answer is 403 and not 422: the replay is refused for its road, not for its claim.
    EXPECT_EQ(server.submit("Ann", encoded(otherSeed)).status, 403);
    // Even when played honestly: another road is another table's.
    EXPECT_EQ(server.submit("Ann", committed("pauses.tbr")).status, 403);

    // Nothing of it got in.
    EXPECT_EQ(server.get("/api/scores").body.find("\"rank\""), std::string::npos);
}

TEST_P(ScoreServerTest, GamesThatCannotBeRankedAreRefusedWithTheirReason) {
    ScoreServerProcess& server = serve();
    const Replay win = decoded(committed("win.tbr"));
    const size_t end = ticksToTheEnd(win);

    Replay firstVersion = win;
    // A replay without a result is encoded in the first format, which leaves the server no claim
    // to check.
    firstVersion.result.reset();
    Answer answer = server.submit("Ann", encoded(firstVersion));
    EXPECT_EQ(answer.status, 422);
    EXPECT_NE(errorOf(answer).find("version 1"), std::string::npos) << answer.body;

    Replay unfinished = win;
    // One tick short of the end. The result is worked out again, so that being unfinished is all
    // that is wrong with it.
    unfinished.ticks.resize(end - 1);
    answer = server.submit("Ann", encoded(withPlayedResult(unfinished)));
    EXPECT_EQ(answer.status, 422);
    EXPECT_NE(errorOf(answer).find("unfinished"), std::string::npos) << answer.body;

    Replay newGame = win;
    // withPlayedResult follows this mark, so the claim fits the play and the refusal is for the
    // mark itself.
    newGame.ticks[100].newGame = true;
    answer = server.submit("Ann", encoded(withPlayedResult(newGame)));
    EXPECT_EQ(answer.status, 422);
    EXPECT_NE(errorOf(answer).find("New Game"), std::string::npos) << answer.body;

    Replay otherRules = win;
    // The current rules are version 1, so adding one gives the version 2 named in the error.
    otherRules.result->rules += 1;
    answer = server.submit("Ann", encoded(otherRules));
    EXPECT_EQ(answer.status, 422);
    EXPECT_NE(errorOf(answer).find("rules version 2"), std::string::npos) << answer.body;

    std::vector<uint8_t> damaged = committed("win.tbr");
    // The bytes are changed after encoding, so nothing inside them is adjusted to match. Bytes
    // that are no sound replay get 400, while a replay that decodes but cannot be ranked gets 422.
    damaged[300] ^= 4;
    EXPECT_EQ(server.submit("Ann", damaged).status, 400);
    damaged = committed("win.tbr");
    damaged.pop_back();
    EXPECT_EQ(server.submit("Ann", damaged).status, 400);
    EXPECT_EQ(server.submit("Ann", {'h', 'i'}).status, 400);
}

TEST_P(ScoreServerTest, NamesAreCheckedBeforeTheGame) {
    ScoreServerProcess& server = serve();
    const std::vector<uint8_t> win = committed("win.tbr");
    for (const std::string& bad :
         {std::string("A\x01nn"), std::string("Ann\n"), std::string(""), std::string(33, 'a'),
          std::string("\xE2\x80\xAEnnA"), std::string("\xC3")}) {
        const Answer answer = server.submit(bad, win);
        EXPECT_EQ(answer.status, 400) << percentEncoded(bad) << ": " << answer.body;
    }
    // A client that asks before it sends the body hears the refusal first.
    RawConnection askingFirst(server.port());
    // Only the headers are sent. With Expect: 100-continue the client holds the body back until it
    // is told to go on, so the 400 must rest on the name alone; %07 is the control character BEL.
    ASSERT_TRUE(
        askingFirst.send("POST /api/scores?name=A%07nn HTTP/1.1\r\nHost: x\r\n"
                         "Expect: 100-continue\r\nContent-Length: " +
                         std::to_string(win.size()) + "\r\n\r\n"));
    const std::string answered = askingFirst.receive(std::chrono::milliseconds(1500));
    EXPECT_TRUE(answered.starts_with("HTTP/1.1 400")) << answered;
    EXPECT_NE(answered.find("control character"), std::string::npos) << answered;

    const Answer fine = server.submit("Zo\xC3\xAB \xE6\x9D\x8E", win);
    // The same game as in every refusal above: a 201 here, and not a 409, shows that none of them
    // had stored it.
    EXPECT_EQ(fine.status, 201) << fine.body;
    EXPECT_NE(server.get("/api/scores").body.find("\"Zo\xC3\xAB \xE6\x9D\x8E\""),
              std::string::npos);
}

// Ten hours of pause: the header's tick count refuses it, before the body comes.
TEST_P(ScoreServerTest, AGameLongerThanTheLimitIsRefusedFromItsHeader) {
    ScoreServerProcess& server = serve();
    Replay paused = decoded(committed("win.tbr"));
    // At 30 ms a tick, 10 h are 10 * 3600 * 1000 / 30 = 1200000 ticks, the number the error must
    // name. The old result is left in place, since the refusal comes before any play.
    paused.ticks.assign(10 * 3600 * 1000 / 30,
                        ReplayTick{TickInput{false, false, false, true}, false});
    const std::vector<uint8_t> bytes = encoded(paused);
    // Its length said: the answer comes before any of the body is sent. (A client that
    // sends on meanwhile may meet the closed connection instead; the proxy in front
    // reads bodies whole, and answers it.)
    RawConnection toldTheLength(server.port());
    ASSERT_TRUE(
        toldTheLength.send("POST /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                           std::to_string(bytes.size()) + "\r\n\r\n"));
    const std::string tooLong = toldTheLength.receive(std::chrono::milliseconds(1500));
    EXPECT_TRUE(tooLong.starts_with("HTTP/1.1 413")) << tooLong;
    // The connection has to close: the client still owes the body it announced, and those bytes
    // would otherwise be taken for the next request.
    EXPECT_TRUE(toldTheLength.closed);

    // In chunks, with no length said: the answer comes after the header's chunk alone.
    RawConnection connection(server.port());
    char chunk[16];
    // A chunk starts with its length in hexadecimal, so 26 bytes would be announced as "1a". The
    // data and a line end follow.
    std::snprintf(chunk, sizeof chunk, "%zx\r\n", replayHeaderBytes);
    // The closing chunk of length zero is never sent, so the upload is still open when the answer
    // arrives; the server cannot have waited for its end.
    ASSERT_TRUE(
        connection.send("POST /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n" +
                        std::string(chunk) +
                        std::string(bytes.begin(), bytes.begin() + replayHeaderBytes) + "\r\n"));
    const std::string answered = connection.receive(std::chrono::milliseconds(1500));
    EXPECT_TRUE(answered.starts_with("HTTP/1.1 413")) << answered;
    EXPECT_NE(answered.find("1200000 ticks"), std::string::npos) << answered;
    EXPECT_TRUE(connection.closed);
}

TEST_P(ScoreServerTest, ATricklingUploadIsCutOffAtTheUploadTime) {
    ScoreServerProcess& server = serve();
    const std::vector<uint8_t> win = committed("win.tbr");
    RawConnection connection(server.port());
    ASSERT_TRUE(
        connection.send("POST /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                        std::to_string(win.size()) + "\r\n\r\n"));
    const auto start = std::chrono::steady_clock::now();
    std::string answered;
    // One byte about every 100 ms: the line is never silent for long, so a limit on idle time
    // would not end this, only one on the whole upload. At 2 s, about 20 bytes have gone.
    for (size_t sent = 0; sent < win.size() && answered.empty(); ++sent) {
        connection.send(std::string(1, static_cast<char>(win[sent])));
        answered = connection.receive(std::chrono::milliseconds(100));
        // Stops the test if the server never cuts off; at ten bytes a second the whole replay
        // could take far longer.
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
            break;
        }
    }
    EXPECT_TRUE(answered.starts_with("HTTP/1.1 408")) << answered;
    // Cut off at the upload time (2 s here), not let run on at the trickle's pace.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(server.get("/api/today").status, 200);
}

// A budget no game can be played in: the worker is killed, the server answers on.
TEST_P(ScoreServerTest, AVerifierPastItsBudgetIsKilledAndTheServerGoesOn) {
    // With a single worker, the later attempts also show that a killed worker does not block the
    // ones after it.
    ScoreServerProcess& server = serve({"--verify-ms", "1", "--workers", "1"});
    const std::vector<uint8_t> win = committed("win.tbr");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Answer answer = server.submit("Ann", win);
        // 503 is no verdict on the game but asks the client to try again. The same replay gets it
        // three times and never a 409, since nothing was stored.
        EXPECT_EQ(answer.status, 503) << answer.body;
        EXPECT_EQ(answer.header("Retry-After"), "10");
    }
    EXPECT_EQ(server.get("/api/today").status, 200);
    EXPECT_EQ(server.get("/api/scores").body.find("\"rank\""), std::string::npos);
}

TEST_P(ScoreServerTest, ManyPostsFromOneAddressAreRefusedBeforeTheirBodies) {
    ScoreServerProcess& server = serve({"--posts-per-minute", "5"});
    const std::vector<uint8_t> win = committed("win.tbr");
    int refused = 0;
    int answered = 0;
    for (int post = 0; post < 200; ++post) {
        // Only the first post is a real game; the rest are one byte that cannot decode. They use
        // up the allowance all the same, so sending rubbish is not free.
        const int status = server.submit("Ann", post == 0 ? win : std::vector<uint8_t>{'x'}).status;
        // Each comparison adds 0 or 1. Any other status, such as 0 for no answer, is counted in
        // neither sum and makes the totals fall short.
        refused += status == 429;
        answered += status == 400 || status == 201;
    }
    // The first five posts are let through, one with 201 and four with 400, and the other 195 get
    // 429. At five a minute a new one is allowed after 12 s, so the loop has to be done before
    // that.
    EXPECT_EQ(answered, 5);
    EXPECT_EQ(refused, 195);

    // The 429 comes before the body is sent, and closes the connection: what would
    // have been the body is never read as a request of its own.
    RawConnection connection(server.port());
    // The body is itself a complete request, so a server that kept the connection and skipped the
    // body would answer it.
    const std::string inner = "GET /api/today HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(
        connection.send("POST /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                        std::to_string(inner.size()) + "\r\n\r\n"));
    const std::string first = connection.receive(std::chrono::milliseconds(1000));
    EXPECT_TRUE(first.starts_with("HTTP/1.1 429")) << first;
    EXPECT_TRUE(connection.closed);
    connection.send(inner);
    EXPECT_EQ(connection.receive(std::chrono::milliseconds(300)), first);
    // Asked first, the same: refused before the body.
    RawConnection askingFirst(server.port());
    // The allowance is still used up here, so the client hears 429 in place of the 100 that would
    // ask for its body.
    ASSERT_TRUE(
        askingFirst.send("POST /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                         "Content-Length: 100\r\n\r\n"));
    EXPECT_TRUE(askingFirst.receive(std::chrono::milliseconds(1000)).starts_with("HTTP/1.1 429"));
    // Reading goes on.
    EXPECT_EQ(server.get("/api/scores").status, 200);
}

TEST_P(ScoreServerTest, OtherOriginsAreAllowedOnlyWhenGiven) {
    ScoreServerProcess& server = serve({"--origin", "https://play.example"});
    const Answer allowed = server.get("/api/today", {{"Origin", "https://play.example"}});
    EXPECT_EQ(allowed.header("Access-Control-Allow-Origin"), "https://play.example");
    const Answer other = server.get("/api/today", {{"Origin", "https://elsewhere.example"}});
    // The request is still served; only the header is missing, and without it a browser does not
    // let the other origin's page read the answer.
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(other.header("Access-Control-Allow-Origin"), "");
    // The page's post of bytes is preceded by the browser's question.
    RawConnection preflight(server.port());
    // A browser asks this way before a cross-origin post of application/octet-stream, which is not
    // among the content types it sends unasked. No allowance in the answer means no post.
    ASSERT_TRUE(preflight.send(
        "OPTIONS /api/scores?name=Ann HTTP/1.1\r\nHost: x\r\nOrigin: https://play.example\r\n"
        "Access-Control-Request-Method: POST\r\n\r\n"));
    const std::string answered = preflight.receive(std::chrono::milliseconds(1000));
    EXPECT_TRUE(answered.starts_with("HTTP/1.1 204")) << answered;
    EXPECT_NE(answered.find("Access-Control-Allow-Origin: https://play.example\r\n"),
              std::string::npos)
        << answered;
    EXPECT_NE(answered.find("Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"),
              std::string::npos)
        << answered;
}

TEST_P(ScoreServerTest, ATableIsAskedForByARealDayAndASensibleLimit) {
    ScoreServerProcess& server = serve();
    EXPECT_EQ(server.get("/api/scores?day=2024-06-11").status, 200);
    // A fixed seed is every day's road, so a past day reports daySeed too.
    EXPECT_EQ(numberIn(server.get("/api/scores?day=2024-06-11").body, "seed"), daySeed);
    // The first three are about the day: one not in the calendar, one that is no date, and one
    // that is well formed but far in the future. The limits are too small, too large and not a
    // number.
    for (const char* bad : {"day=2024-02-30", "day=yesterday", "day=9999-01-01", "limit=0",
                            "limit=100000", "limit=ten"}) {
        EXPECT_EQ(server.get(std::string("/api/scores?") + bad).status, 400) << bad;
    }
}

// The store's name becomes the end of the test's name, so a failure shows at once which database
// it happened on.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreServerTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& named) { return std::string(named.param); });

}  // namespace
}  // namespace tarblaze
