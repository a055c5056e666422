// What it implements: the online score table of frontend/parts.h and front_end.h:
// today's road fetched and started, its finished game sent with a name (kept in the
// outbox first, so that a game closed or unanswered is sent again), the answer told in
// the strip, and today's table shown. The network is the host's (frontend/online_link.h).

#include <cstdio>
#include <string>
#include <utility>

#include "app/fnv_hash.h"
#include "app/percent_encoding.h"
#include "frontend/front_end_state.h"
#include "frontend/json_reading.h"
#include "frontend/parts.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/replay_result.h"

namespace tarblaze::frontend {

namespace {

// The most rows today's table shows: what fits the overlay.
constexpr int tableRows = 20;
// A server's reason is shown as far as the strip holds it.
constexpr size_t maxReasonChars = 60;

OnlineLink* link() {
    const FrontEndState& front = state();
    return front.settings.online.enabled ? front.host->onlineLink() : nullptr;
}

// Why nothing can be asked, for the strip; "" when something can.
std::string whyOffline() {
    const FrontEndState& front = state();
    if (!front.settings.online.enabled) {
        return "Online scores are off: Settings turns them on";
    }
    if (front.host->onlineLink() == nullptr) {
        return "This game was built without online scores";
    }
    return {};
}

void ask(OnlineRequest purpose, std::string path, std::string body = {}, std::string key = {}) {
    FrontEndState& front = state();
    WebRequest request;
    request.id = ++front.lastRequestId;
    request.server = front.settings.online.server;
    request.path = std::move(path);
    request.post = purpose == OnlineRequest::submission;
    request.body = std::move(body);
    front.asked[request.id] = {purpose, std::move(key)};
    link()->send(request);
}

// Printable ASCII only, and no longer than the strip holds: a server's words are not
// trusted to draw.
std::string shownWords(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (shown.size() == maxReasonChars) {
            break;
        }
        shown += c >= ' ' && c <= '~' ? c : '?';
    }
    return shown;
}

void sendKept(const KeptSubmission& submission) {
    const size_t newline = submission.bytes.find('\n');
    if (newline == std::string::npos) {
        link()->forget(submission.key);  // no submission of ours
        return;
    }
    ask(OnlineRequest::submission,
        "/api/scores?name=" + percentEncoded(std::string_view(submission.bytes).substr(0, newline)),
        submission.bytes.substr(newline + 1), submission.key);
}

void startTodaysRoad(std::string day, uint32_t seed) {
    FrontEndState& front = state();
    startNewGame();
    front.newGameChosen = false;  // the road starts here, in a recording of its own
    front.today = TodaysRoad{std::move(day), seed};
    front.todaySent = false;
    front.recording = Replay{seed, {}};
    front.pacer = TickPacer(front.nowNs, startTickIntervalMs);
    startFirstGame(seed);
    tellNotice("Today's road, " + front.today->day);
}

void answerToday(const WebAnswer& answer) {
    const std::optional<JsonValue> json = readJson(answer.body);
    const JsonValue* day = json ? json->member("day") : nullptr;
    const JsonValue* seed = json ? json->member("seed") : nullptr;
    const std::optional<int64_t> number = seed ? seed->wholeNumber(0, UINT32_MAX) : std::nullopt;
    if (answer.status != 200 || !day || day->kind != JsonValue::Kind::text || !number) {
        tellNotice("Today's road could not be fetched: " +
                   (answer.status == 0 ? shownWords(answer.trouble)
                                       : "the server answered " + std::to_string(answer.status)));
        return;
    }
    startTodaysRoad(shownWords(day->text), static_cast<uint32_t>(*number));
}

// The server's final word stays; a game it did not take because it was not reached, too
// busy or failing is kept for the next try.
void answerSubmission(const WebAnswer& answer, const std::string& key) {
    const std::optional<JsonValue> json = readJson(answer.body);
    const JsonValue* reason = json ? json->member("error") : nullptr;
    const bool sendAgain = answer.status == 0 || answer.status == 429 || answer.status >= 500;
    if (sendAgain) {
        tellNotice("Today's road not sent (" +
                   (answer.status == 0 ? shownWords(answer.trouble)
                                       : "the server answered " + std::to_string(answer.status)) +
                   "): kept to send again");
        return;
    }
    link()->forget(key);
    const JsonValue* rank = json ? json->member("rank") : nullptr;
    const std::optional<int64_t> place = rank ? rank->wholeNumber(1, INT32_MAX) : std::nullopt;
    if (answer.status == 201) {
        tellNotice(place ? "Today's road: rank " + std::to_string(*place) : "Today's road: sent");
    } else if (answer.status == 409) {
        tellNotice("Today's road: that game is on the table already");
    } else if (answer.status == 403) {
        tellNotice("Today's road had changed: the game was not ranked");
    } else {
        tellNotice("Not ranked: " + (reason && reason->kind == JsonValue::Kind::text
                                         ? shownWords(reason->text)
                                         : "the server answered " + std::to_string(answer.status)));
    }
}

void answerTable(const WebAnswer& answer) {
    FrontEndState& front = state();
    const std::optional<JsonValue> json = readJson(answer.body);
    const JsonValue* scores = json ? json->member("scores") : nullptr;
    if (answer.status != 200 || !scores || scores->kind != JsonValue::Kind::array) {
        front.onlineRows = {"Not fetched: " +
                            (answer.status == 0
                                 ? shownWords(answer.trouble)
                                 : "the server answered " + std::to_string(answer.status))};
        return;
    }
    front.onlineRows.clear();
    for (const JsonValue& row : scores->items) {
        const JsonValue* rank = row.member("rank");
        const JsonValue* name = row.member("name");
        const JsonValue* score = row.member("score");
        const std::optional<int64_t> place = rank ? rank->wholeNumber(1, INT32_MAX) : std::nullopt;
        const std::optional<int64_t> points =
            score ? score->wholeNumber(0, UINT32_MAX) : std::nullopt;
        if (!place || !points || !name || name->kind != JsonValue::Kind::text ||
            front.onlineRows.size() == tableRows) {
            continue;
        }
        front.onlineRows.push_back(std::to_string(*place) + ". " + std::to_string(*points) + " " +
                                   shownWords(name->text).substr(0, 16));
    }
    if (front.onlineRows.empty()) {
        front.onlineRows = {"No games today yet."};
    }
}

}  // namespace

void askTodaysRoad() {
    if (const std::string why = whyOffline(); !why.empty()) {
        tellNotice(why);
        return;
    }
    showStatus("Fetching today's road");
    ask(OnlineRequest::today, "/api/today");
}

void showOnlineScores() {
    FrontEndState& front = state();
    front.overlay = Overlay::onlineScores;
    if (const std::string why = whyOffline(); !why.empty()) {
        front.onlineRows = {why};
        return;
    }
    front.onlineRows = {"Fetching..."};
    ask(OnlineRequest::table, "/api/scores?limit=" + std::to_string(tableRows));
}

void sendTodaysGame(const std::string& typedName) {
    FrontEndState& front = state();
    if (!front.today || front.todaySent || isReplaying() || !gameHasEnded() || !link()) {
        return;
    }
    front.todaySent = true;
    std::string name = typedName.empty() ? front.settings.online.name : typedName;
    if (name.empty()) {
        name = "Player";
    }
    if (name != front.settings.online.name) {
        front.settings.online.name = name;
        saveChangedSettings();
    }
    const std::optional<std::vector<uint8_t>> bytes = encodeReplay(recordingSoFar());
    if (!bytes) {
        tellNotice("Today's road was too long to send");
        return;
    }
    FnvHash hash;
    for (const uint8_t byte : *bytes) {
        hash.add32(byte);
    }
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash.value()));
    // Kept before it is sent: a game closed before the answer is sent at the next start.
    const KeptSubmission submission{key, name + "\n" + std::string(bytes->begin(), bytes->end())};
    link()->keep(submission);
    sendKept(submission);
}

void noteTodaysEnd() {
    const FrontEndState& front = state();
    // A record's name is asked first, a tick after a win: the game goes under the name
    // typed.
    if (scoreHandedOff && !front.nameEntry.isOpen()) {
        sendTodaysGame(front.lastName);
    }
}

void onlineAnswered(const WebAnswer& answer, int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    front.pictureStale = true;
    const auto asked = front.asked.find(answer.id);
    if (asked == front.asked.end()) {
        return;
    }
    const AskedOnline what = std::move(asked->second);
    front.asked.erase(asked);
    if (!link()) {
        return;  // turned off meanwhile
    }
    switch (what.purpose) {
        case OnlineRequest::today:
            answerToday(answer);
            break;
        case OnlineRequest::submission:
            answerSubmission(answer, what.key);
            break;
        case OnlineRequest::table:
            if (front.overlay == Overlay::onlineScores) {
                answerTable(answer);
            }
            break;
    }
}

void sendOutbox(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    if (!link()) {
        return;
    }
    for (const KeptSubmission& submission : link()->kept()) {
        bool asked = false;
        for (const auto& [id, what] : front.asked) {
            asked = asked || what.key == submission.key;
        }
        if (!asked) {
            sendKept(submission);
        }
    }
}

void playTodaysRoad(int64_t nowNs) {
    state().nowNs = nowNs;
    askTodaysRoad();
}

}  // namespace tarblaze::frontend
