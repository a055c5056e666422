/*
 * Answers HTTP requests about a daily score table and lets a game in only after it has been played
 * again. A post is counted against its address, and its name and stated length are tested, before
 * its body is read. submit then sifts the upload by rising cost: the header, the full decoding,
 * the play by the verifiers and last the store, which settles duplicates. A refusal is a JSON
 * error with a status, and a StoreError thrown by a handler ends as a 503. bind must come before
 * run, which serves until stop is called from another thread.
 */
#include "server/score_server.h"

#include <charconv>

#include "game/replay.h"
#include "game/rules_version.h"
#include "server/compressed_bytes.h"
#include "server/json_text.h"
#include "server/player_name.h"

namespace tarblaze::scores {

namespace {

constexpr uint32_t defaultTableRows = 100;
constexpr uint32_t maxTableRows = 1000;
// What a replay holds after its ticks, at most: the rules, the result and the checksum.
constexpr size_t replayTrailerBytes = 4 + 16 + 4;

void answer(httplib::Response& response, int status, const std::string& json) {
    response.status = status;
    response.set_content(json, "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& reason) {
    answer(response, status, "{\"error\": " + jsonString(reason) + "}");
}

// The whole text must be the number: from_chars stops at the first odd character, so "12x" leaves
// end short and gives nullopt. So do "", "-1" for an unsigned type, and "4294967296" for uint32_t,
// which is out of range.
template <typename Number>
std::optional<Number> numberOf(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Why the first replayHeaderBytes refuse the upload, with the status; 0 when they do not.
struct HeaderVerdict {
    int status = 0;
    std::string reason;
    // Set only when the header passes; submit files the score under it.
    std::string day;  // the table the seed belongs to
};

}  // namespace

// Sets the server up without opening a socket. The store and the verifiers are held by reference
// and must outlive it. settings has been moved from, so the limiter and the body read settings_,
// which is declared, and therefore built, before posts_.
ScoreServer::ScoreServer(ServerSettings settings, DaySeeds seeds, ScoreStore& store,
                         VerifierPool& verifiers)
    : settings_(std::move(settings)),
      seeds_(std::move(seeds)),
      store_(store),
      verifiers_(verifiers),
      posts_(settings_.postsPerMinute) {
    // Without it each answer waited for the client's delayed acknowledgement.
    http_.set_tcp_nodelay(true);
    // Every answer closes its connection: an upload refused before its body was read
    // leaves that body unread, and it must never be read as the next request. The proxy
    // in front keeps the players' own connections alive.
    http_.set_keep_alive_max_count(1);
    // submit looks at its deadline only when a piece arrives, so a silent client has to be cut off
    // here: with an uploadTime of 10 a read waits 5 seconds, with 3 it waits 3.
    http_.set_read_timeout(std::min<time_t>(5, settings_.uploadTime.count()), 0);
    http_.set_write_timeout(5, 0);
    http_.set_payload_max_length(maxBodyBytes());
    // Copied so that the factory does not depend on this object; httplib owns the pool it returns.
    const size_t threads = settings_.threads;
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    route();
}

// One byte a tick: with the default 200000 ticks this is 200024 bytes beyond the header, 24 of
// them the trailer.
size_t ScoreServer::maxBodyBytes() const {
    return replayHeaderBytes + settings_.maxTicks + replayTrailerBytes;
}

// With port 0 the result is the port the system chose, otherwise the port asked for; a failure is
// -1 either way.
int ScoreServer::bind() {
    if (settings_.port == 0) {
        return http_.bind_to_any_port(settings_.host.c_str());
    }
    return http_.bind_to_port(settings_.host.c_str(), settings_.port) ? settings_.port : -1;
}

void ScoreServer::run() {
    http_.listen_after_bind();
}

void ScoreServer::stop() {
    http_.stop();
}

// Names the bucket a post is counted in. Behind a proxy that is the text after the last comma,
// without its leading spaces: "a, b" gives "b". What stands before it was in the header when the
// proxy received it, so the client may have written it.
std::string ScoreServer::addressOf(const httplib::Request& request) const {
    if (settings_.behindProxy && request.has_header("X-Forwarded-For")) {
        const std::string forwarded = request.get_header_value("X-Forwarded-For");
        const size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        return last;
    }
    return request.remote_addr;
}

// The first entry that matches decides: "*" is answered as "*", a listed origin is echoed. Without
// a match no header is set, and a browser keeps the answer from the calling page. Vary tells
// caches that the answer depends on who asks.
void ScoreServer::allowOrigin(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    for (const std::string& allowed : settings_.origins) {
        if (allowed == "*" || (!origin.empty() && allowed == origin)) {
            response.set_header("Access-Control-Allow-Origin", allowed == "*" ? "*" : origin);
            response.set_header("Vary", "Origin");
            return;
        }
    }
}

// Called once, by the constructor. A post takes one turn from the limiter: in the expect handler
// when the client asked first, otherwise in the pre-routing handler.
void ScoreServer::route() {
    // Before the body is read: a refused post costs no more than its headers. A client
    // that asks first (Expect: 100-continue) hears the refusal before it sends the body.
    http_.set_expect_100_continue_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            if (request.method != "POST") {
                return 100;
            }
            if (!posts_.allow(addressOf(request))) {
                refuseTooMany(response);
            } else if (mayReadTheBody(request, response)) {
                return 100;  // the response is the routing's to fill
            }
            // This refusal is sent without passing the pre-routing handler, so the origin header
            // must be added here for a browser page to be able to read the reason. Returning a
            // status other than 100 makes httplib send the response as it stands.
            allowOrigin(request, response);
            return response.status;
        });
    http_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            allowOrigin(request, response);
            // Such a post was counted in the expect handler; counting it again here would halve
            // the allowance of clients that ask first.
            const bool askedFirst = request.get_header_value("Expect") == "100-continue";
            if (request.method == "POST" && !askedFirst && !posts_.allow(addressOf(request))) {
                refuseTooMany(response);
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    // Answers a browser's preflight question. The allowed origin was already set by the
    // pre-routing handler, and 86400 seconds let the browser keep the answer for a day.
    http_.Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
        response.status = 204;
    });
    http_.Get("/api/today", [this](const httplib::Request& request, httplib::Response& response) {
        today(request, response);
    });
    http_.Get("/api/scores", [this](const httplib::Request& request, httplib::Response& response) {
        table(request, response);
    });
    // At most 18 digits, so the id fits int64_t, whose largest value has 19.
    http_.Get(R"(/api/scores/(\d{1,18})/replay)",
              [this](const httplib::Request& request, httplib::Response& response) {
                  storedReplay(request, response);
              });
    // Taking a ContentReader leaves the body unread when submit starts, so that submit can refuse
    // before reading it.
    http_.Post("/api/scores",
               [this](const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& body) { submit(request, response, body); });
    // The details go to stderr and the client hears only a general reason. StoreError is caught
    // before std::exception, its base, or its own wording would never be used.
    http_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
            std::string why = "the server failed";
            try {
                std::rethrow_exception(thrown);
            } catch (const StoreError& error) {
                why = "the table cannot be reached";
                std::fprintf(stderr, "tarblaze-scores: %s\n", error.what());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "tarblaze-scores: %s\n", error.what());
            }
            response.set_header("Retry-After", "10");
            refuse(response, 503, why);
        });
}

void ScoreServer::today(const httplib::Request&, httplib::Response& response) {
    const std::string day = dayOf(Clock::now());
    answer(
        response, 200,
        "{\"day\": " + jsonString(day) + ", \"seed\": " + std::to_string(seeds_.seedOf(day)) + "}");
}

void ScoreServer::table(const httplib::Request& request, httplib::Response& response) {
    const std::string today = dayOf(Clock::now());
    const std::string day = request.has_param("day") ? request.get_param_value("day") : today;
    if (!isDay(day)) {
        refuse(response, 400, "a day is written YYYY-MM-DD");
        return;
    }
    // For the form isDay has just required, plain string order is also date order: the widest unit
    // comes first and each has a fixed width.
    if (day > today) {
        refuse(response, 400, "the table of a day to come is not open");
        return;
    }
    uint32_t limit = defaultTableRows;
    if (request.has_param("limit")) {
        // "0", "1001" and "many" are all refused, rather than brought into the range.
        const std::optional<uint32_t> asked = numberOf<uint32_t>(request.get_param_value("limit"));
        if (!asked || *asked < 1 || *asked > maxTableRows) {
            refuse(response, 400, "limit is a number from 1 to " + std::to_string(maxTableRows));
            return;
        }
        limit = *asked;
    }
    std::string rows;
    // Asks for the current rules version only, so scores made under other rules stay in the store
    // but are not listed.
    for (const TableRow& row : store_.table(day, gameRulesVersion, limit)) {
        rows += rows.empty() ? "" : ", ";
        rows += "{\"rank\": " + std::to_string(row.rank) + ", \"id\": " + std::to_string(row.id) +
                ", \"name\": " + jsonString(row.name) +
                ", \"score\": " + std::to_string(row.score) +
                ", \"ticks\": " + std::to_string(row.ticks) +
                ", \"when\": " + jsonString(row.when) + "}";
    }
    answer(response, 200,
           "{\"day\": " + jsonString(day) + ", \"seed\": " + std::to_string(seeds_.seedOf(day)) +
               ", \"rules\": " + std::to_string(gameRulesVersion) + ", \"scores\": [" + rows +
               "]}");
}

void ScoreServer::storedReplay(const httplib::Request& request, httplib::Response& response) {
    // The route's pattern lets only digits through; an id that cannot be read would get the same
    // 404 as one that is not stored.
    const std::optional<int64_t> id = numberOf<int64_t>(request.matches[1]);
    const std::optional<StoredReplay> stored = id ? store_.replay(*id) : std::nullopt;
    if (!stored) {
        refuse(response, 404, "no such score");
        return;
    }
    // The size before compression was stored beside the data, and decompression is given it.
    const std::optional<std::vector<uint8_t>> bytes =
        decompressBytes(stored->compressed, stored->bytes);
    if (!bytes) {
        refuse(response, 500, "the stored replay is damaged");
        return;
    }
    response.status = 200;
    // A year, and immutable: ScoreStore has no way to change or remove a stored game, so an id
    // keeps its replay.
    response.set_header("Cache-Control", "public, max-age=31536000, immutable");
    response.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
}

// After 60 seconds without a post even an empty bucket is full again, since it holds one minute's
// worth.
void ScoreServer::refuseTooMany(httplib::Response& response) const {
    response.set_header("Retry-After", "60");
    refuse(response, 429, "too many submissions from this address");
}

// Runs in the expect handler and again in submit, so it must not count or change anything but the
// response. A missing or unreadable length is let through, because submit counts the bytes as they
// come.
bool ScoreServer::mayReadTheBody(const httplib::Request& request,
                                 httplib::Response& response) const {
    if (const std::string refusal = nameRefusal(request.get_param_value("name"));
        !refusal.empty()) {
        refuse(response, 400, refusal);
        return false;
    }
    if (request.has_header("Content-Length")) {
        const std::optional<uint64_t> length =
            numberOf<uint64_t>(request.get_header_value("Content-Length"));
        if (length && *length > maxBodyBytes()) {
            refuse(response, 413, "larger than any game this table takes");
            return false;
        }
    }
    return true;
}

void ScoreServer::submit(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& body) {
    if (!mayReadTheBody(request, response)) {
        return;
    }
    const std::string name = request.get_param_value("name");

    // The header first: a replay refused by its header is refused before the rest of
    // its body is kept or played.
    const auto now = Clock::now();
    const auto deadline = std::chrono::steady_clock::now() + settings_.uploadTime;
    std::string bytes;
    HeaderVerdict header;
    bool headerRead = false;
    bool late = false;
    // The rest of a body refused by its header, when its length was said (and so is
    // within maxBodyBytes), is read and dropped before the answer: a connection closed on
    // unread bytes is reset, and the reset can lose the answer to the client.
    const bool lengthSaid = request.has_header("Content-Length");
    // Called for each piece as it arrives, of whatever size; returning false stops the reading.
    // The outcome is left in header and late for the tests below.
    body([&](const char* data, size_t size) {
        // Already refused: the piece is dropped, and the draining too ends at the deadline.
        if (header.status != 0) {
            return std::chrono::steady_clock::now() <= deadline;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            return false;
        }
        // Tested before the piece is appended, so bytes never outgrows the limit even when no
        // length was said.
        if (bytes.size() + size > maxBodyBytes()) {
            header = {413, "larger than any game this table takes", {}};
            return false;
        }
        bytes.append(data, size);
        // The header may come split over several pieces, so it is read once enough has gathered,
        // and headerRead keeps later pieces from reading it again.
        if (!headerRead && bytes.size() >= replayHeaderBytes) {
            headerRead = true;
            const ReplayLength length =
                replayLength({reinterpret_cast<const uint8_t*>(bytes.data()), replayHeaderBytes});
            const std::optional<std::string> day = seeds_.dayForSeed(length.seed, now);
            // A parse error goes first, as the other fields mean something only without one. The
            // first test that fails gives the answer, so a game that is both too long and of
            // another road hears 413.
            if (!length.error.empty()) {
                header = {400, length.error, {}};
            } else if (length.version == 1) {
                header = {422, "a replay of version 1 holds no result to check", {}};
            } else if (length.tickCount > settings_.maxTicks) {
                header = {413,
                          std::to_string(length.tickCount) + " ticks, more than the " +
                              std::to_string(settings_.maxTicks) + " a game here may last",
                          {}};
            } else if (!day) {
                header = {403,
                          "not a game of the day's road (seed " +
                              std::to_string(seeds_.seedOf(dayOf(now))) + ")",
                          {}};
            } else {
                header.day = *day;
            }
            // A passed header goes on reading; a refused one does so only to drain a body of known
            // length.
            return header.status == 0 || lengthSaid;
        }
        return true;
    });
    // Before late and before any decoding, so the header's reason is the one reported.
    if (header.status != 0) {
        refuse(response, header.status, header.reason);
        return;
    }
    if (late) {
        refuse(
            response, 408,
            "the upload took longer than " + std::to_string(settings_.uploadTime.count()) + " s");
        return;
    }
    // A view into bytes, not a copy: bytes must stay unchanged until the replay is compressed
    // below.
    const std::span<const uint8_t> replayBytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               bytes.size());
    // Decoded here first, so that a malformed replay is refused without occupying a verifier.
    const DecodedReplay decoded = decodeReplay(replayBytes);
    if (!decoded.replay) {
        refuse(response, 400, decoded.error);
        return;
    }

    // No verdict means the replay was not judged, so the client may try again (503). A verdict
    // with a refusal is final for this replay (422).
    const std::optional<Verdict> verdict = verifiers_.judge(replayBytes);
    if (!verdict) {
        response.set_header("Retry-After", "10");
        refuse(response, 503, "the replay could not be played in time");
        return;
    }
    if (!verdict->refusal.empty()) {
        refuse(response, 422, verdict->refusal);
        return;
    }
    NewScore score;
    score.day = header.day;
    // The result is there to read: version 1 was refused by its header, and judgeReplay refuses a
    // replay without one.
    score.rules = decoded.replay->result->rules;
    score.seed = decoded.replay->seed;
    // The end found by playing, not the length of the upload, identifies the game. The same game
    // sent again with extra ticks after its end gets the same endTick and endHash, and so the 409
    // below.
    score.endTick = verdict->endTick;
    score.endHash = verdict->endHash;
    score.name = name;
    score.score = verdict->score;
    score.when = timestampOf(now);
    score.compressedReplay = compressBytes(replayBytes);
    score.replayBytes = static_cast<uint32_t>(replayBytes.size());
    const StoreOutcome stored = store_.add(score);
    if (stored.duplicate) {
        refuse(response, 409, "this game is in the table already");
        return;
    }
    answer(response, 201,
           "{\"id\": " + std::to_string(stored.id) + ", \"rank\": " + std::to_string(stored.rank) +
               "}");
}

}  // namespace tarblaze::scores
