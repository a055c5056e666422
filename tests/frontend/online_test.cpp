// The online score table through the front end's own network door: the setting, today's
// road from the menu, the finished game sent and the answer in the strip, the outbox, and
// H twice. The requests are answered here as a server would.

#include "game/game_state.h"
#include "game/replay.h"
#include "tests/frontend/scripted_host.h"

namespace tarblaze::test {
namespace {

constexpr std::string_view todayAnswer = R"({"day": "2027-01-04", "seed": 4242})";

class OnlineTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        options.settings.online.enabled = true;
        options.settings.online.server = "http://127.0.0.1:9";
    }
    std::vector<frontend::WebRequest>& sent() { return host.link.sent; }
    // Answers the last request sent.
    void answer(int status, std::string_view body, std::string_view trouble = {}) {
        ASSERT_FALSE(sent().empty());
        frontend::onlineAnswered(
            {sent().back().id, status, std::string(body), std::string(trouble)}, nowNs);
    }
    void chooseTodaysRoad() {
        tap("Escape");
        tap("Down");
        tap("Down");
        tap("Return");
    }
    // Today's road fetched and played to its end: the game's record asks a name when
    // kills makes one.
    void playTodaysRoadToItsEnd(uint32_t withKills) {
        frontend::playTodaysRoad(nowNs);
        answer(200, todayAnswer);
        ticks(5);
        endTheGame(withKills);
        ticks(1);
    }
    // The replay a submission carries.
    Replay submitted(const frontend::WebRequest& request) {
        const DecodedReplay decoded = decodeReplay(
            {reinterpret_cast<const uint8_t*>(request.body.data()), request.body.size()});
        EXPECT_TRUE(decoded.error.empty()) << decoded.error;
        return decoded.replay.value_or(Replay{});
    }
};

TEST_F(OnlineTest, OffUntilThePlayerTurnsItOn) {
    options.settings.online.enabled = false;
    start();
    tap("Escape");
    EXPECT_FALSE(shows("Today's road"));
    tap("Escape");
    frontend::playTodaysRoad(nowNs);
    EXPECT_EQ(view().notice, "Online scores are off: Settings turns them on");
    tap("H");
    tap("H");  // the local table, then closed: no online table
    EXPECT_EQ(view().overlay, 0);
    endTheGame(0);
    ticks(1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(OnlineTest, AGameBuiltWithoutTheNetworkSaysSo) {
    host.hasNetwork = false;
    start();
    chooseTodaysRoad();
    EXPECT_EQ(view().notice, "This game was built without online scores");
}

// From the menu: the day's seed fetched, its road played in a recording of its own, and
// the finished game sent under the name typed for the record; the rank in the strip.
TEST_F(OnlineTest, TodaysRoadIsPlayedAndSentUnderTheNameTyped) {
    start();
    ticks(30);  // the first game goes on before today's road is chosen
    chooseTodaysRoad();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].server, "http://127.0.0.1:9");
    EXPECT_EQ(sent()[0].path, "/api/today");
    EXPECT_FALSE(sent()[0].post);
    answer(200, todayAnswer);
    EXPECT_EQ(view().notice, "Today's road, 2027-01-04");
    EXPECT_EQ(frontend::recordingNow().seed, 4242u);
    EXPECT_FALSE(view().menuOpen);
    ticks(5);
    endTheGame(3);
    ticks(1);
    ASSERT_TRUE(view().nameEntryOpen);
    EXPECT_EQ(sent().size(), 1u);  // the name first
    type("Ann Lee");
    tap("Return");
    ASSERT_EQ(sent().size(), 2u);
    const frontend::WebRequest& post = sent()[1];
    EXPECT_TRUE(post.post);
    EXPECT_EQ(post.path, "/api/scores?name=Ann%20Lee");
    const Replay replay = submitted(post);
    EXPECT_EQ(replay.seed, 4242u);
    EXPECT_EQ(replay.ticks.size(), 6u);  // the road's ticks alone, no new game inside
    for (const ReplayTick& tick : replay.ticks) {
        EXPECT_FALSE(tick.newGame);
    }
    EXPECT_EQ(host.link.outbox.size(), 1u);  // kept until the server has it
    answer(201, R"({"id": 7, "rank": 2})");
    EXPECT_EQ(view().notice, "Today's road: rank 2");
    EXPECT_TRUE(shows("rank"));  // in the strip
    EXPECT_TRUE(host.link.outbox.empty());
    EXPECT_EQ(settings().online.name, "Ann Lee");  // the next game without a record goes so
}

// A win shows its end a tick after the winning score: the name is asked then, offering
// the last one sent, and the game waits for it.
TEST_F(OnlineTest, AWonGameWaitsForTheNameAskedAfterIt) {
    options.settings.online.name = "Bo";
    start();
    frontend::playTodaysRoad(nowNs);
    answer(200, todayAnswer);
    kills = 25;  // the winning score
    ticks(1);
    ASSERT_TRUE(won);
    ticks(1);
    ASSERT_TRUE(view().nameEntryOpen);
    EXPECT_EQ(frontend::nameEntryText(), "Bo");
    EXPECT_EQ(sent().size(), 1u);
    tap("Backspace");
    tap("Backspace");
    type("Di");
    tap("Return");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].path, "/api/scores?name=Di");
}

// No record, no name asked: the last name sent, or a name for nobody's.
TEST_F(OnlineTest, AGameWithoutARecordGoesUnderTheLastName) {
    for (const auto& [last, expected] : {std::pair{"Bo", "Bo"}, std::pair{"", "Player"}}) {
        options.settings.online.name = last;
        start();
        playTodaysRoadToItsEnd(0);
        ASSERT_FALSE(view().nameEntryOpen);
        ASSERT_EQ(sent().size(), 2u);
        EXPECT_EQ(sent()[1].path, std::string("/api/scores?name=") + expected);
        // Once: the game stays over, and later ticks send nothing more.
        ticks(3);
        EXPECT_EQ(sent().size(), 2u);
        frontend::stopFrontEnd(nowNs);
        sent().clear();
        host.link.outbox.clear();
    }
}

// The server's word, said in the strip; what did not reach it (or it could not take) is
// kept, the rest is not.
TEST_F(OnlineTest, EveryAnswerIsSaidAndOnlyTheUnsentAreKept) {
    struct Case {
        int status;
        std::string body;
        std::string_view trouble;
        std::string notice;
        bool kept;
    };
    const Case cases[] = {
        {201, R"({"id": 1, "rank": 14})", "", "Today's road: rank 14", false},
        {201, "not json", "", "Today's road: sent", false},
        {201, R"({"id": 1, "rank": -3})", "", "Today's road: sent", false},
        {409, R"({"error": "already stored"})", "",
         "Today's road: that game is on the table already", false},
        {403, R"({"error": "not today's seed"})", "",
         "Today's road had changed: the game was not ranked", false},
        {422, R"({"error": "the score is not what the play gives"})", "",
         "Not ranked: the score is not what the play gives", false},
        {400, R"({"error": "bad\u0007name"})", "", "Not ranked: bad?name", false},
        {413, "", "", "Not ranked: the server answered 413", false},
        {422, "{\"error\": \"" + std::string(500, 'x') + "\"}", "",
         "Not ranked: " + std::string(60, 'x'), false},
        {0, "", "connection refused",
         "Today's road not sent (connection refused): kept to send again", true},
        {429, "", "", "Today's road not sent (the server answered 429): kept to send again", true},
        {503, "", "", "Today's road not sent (the server answered 503): kept to send again", true},
    };
    for (const Case& c : cases) {
        start();
        playTodaysRoadToItsEnd(0);
        ASSERT_EQ(sent().size(), 2u);
        answer(c.status, c.body, c.trouble);
        EXPECT_EQ(view().notice, c.notice) << c.status << " " << c.body;
        EXPECT_EQ(host.link.outbox.size(), c.kept ? 1u : 0u) << c.status << " " << c.body;
        frontend::stopFrontEnd(nowNs);
        sent().clear();
        host.link.outbox.clear();
    }
}

// Kept when the server was not reached; sent again (once, whatever the calls) at the
// next start, the same game under the same name, and gone once the server has it.
TEST_F(OnlineTest, TheOutboxIsSentAgainLater) {
    start();
    playTodaysRoadToItsEnd(0);
    const frontend::WebRequest first = sent().back();
    answer(0, "", "connection refused");
    ASSERT_EQ(host.link.outbox.size(), 1u);
    frontend::stopFrontEnd(nowNs);
    sent().clear();

    start();
    frontend::sendOutbox(nowNs);
    frontend::sendOutbox(nowNs);  // the network back twice: still one request out
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_TRUE(sent()[0].post);
    EXPECT_EQ(sent()[0].path, first.path);
    EXPECT_EQ(sent()[0].body, first.body);
    answer(201, R"({"id": 3, "rank": 1})");
    EXPECT_EQ(view().notice, "Today's road: rank 1");
    EXPECT_TRUE(host.link.outbox.empty());
    frontend::sendOutbox(nowNs);
    EXPECT_EQ(sent().size(), 1u);
}

// Turned off, nothing is sent again; turned on in the settings page, the outbox goes.
TEST_F(OnlineTest, TheOutboxWaitsWhileOnlineScoresAreOff) {
    host.link.outbox["abc"] = "Cy\nreplay bytes";
    options.settings.online.enabled = false;
    start();
    frontend::sendOutbox(nowNs);
    EXPECT_TRUE(sent().empty());
    tap("Escape");
    for (int i = 0; i < 4; ++i) {
        tap("Down");
    }
    tap("Return");  // settings
    tap("Up");
    tap("Up");
    tap("Up");  // from Back up to online scores
    tap("Return");
    ASSERT_TRUE(settings().online.enabled);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].path, "/api/scores?name=Cy");
    EXPECT_EQ(sent()[0].body, "replay bytes");
}

// H shows the local table; a second press today's online table, read from the server;
// a third closes it.
TEST_F(OnlineTest, HTwiceShowsTodaysOnlineTable) {
    start();
    tap("H");
    EXPECT_EQ(view().overlay, 2);
    EXPECT_TRUE(sent().empty());
    tap("H");
    EXPECT_EQ(view().overlay, 3);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].path, "/api/scores?limit=20");
    answer(200, R"({"day": "2027-01-04", "seed": 4242, "scores": [
        {"rank": 1, "id": 9, "name": "Ann", "score": 900, "ticks": 5000, "when": "x"},
        {"rank": 2, "id": 4, "name": "Bo\u0001", "score": 300, "ticks": 7000, "when": "x"},
        {"rank": "3", "id": 5, "name": "Cy", "score": 100, "ticks": 7000, "when": "x"}]})");
    EXPECT_EQ(view().onlineRows, (std::vector<std::string>{"1. 900 Ann", "2. 300 Bo?"}));
    EXPECT_TRUE(shows("Today's Road"));
    EXPECT_TRUE(shows("1. 900 Ann"));
    tap("H");
    EXPECT_EQ(view().overlay, 0);
    // What the server could not give is said in the table's place.
    tap("H");
    tap("H");
    answer(200, "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]");
    EXPECT_EQ(view().onlineRows, std::vector<std::string>{"Not fetched: the server answered 200"});
    tap("Escape");
    tap("H");
    tap("H");
    answer(0, "", "timed out");
    EXPECT_EQ(view().onlineRows, std::vector<std::string>{"Not fetched: timed out"});
}

// A day's answer the game cannot use starts nothing and says why.
TEST_F(OnlineTest, ADayThatCannotBeFetchedStartsNothing) {
    const std::pair<int, std::string_view> answers[] = {
        {0, ""},
        {500, ""},
        {200, R"({"day": "2027-01-04", "seed": -1})"},
        {200, R"({"day": "2027-01-04", "seed": 4294967296})"},
        {200, R"({"seed": 5})"}};
    for (const auto& [status, body] : answers) {
        start();
        frontend::playTodaysRoad(nowNs);
        answer(status, body, "connection refused");
        EXPECT_TRUE(view().notice.starts_with("Today's road could not be fetched: ")) << body;
        EXPECT_EQ(frontend::recordingNow().seed, options.seed) << body;
        endTheGame(0);
        ticks(1);
        EXPECT_EQ(sent().size(), 1u) << body;  // no road of today's: nothing sent
        frontend::stopFrontEnd(nowNs);
        sent().clear();
    }
}

}  // namespace
}  // namespace tarblaze::test
