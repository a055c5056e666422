#pragma once
// The score table's HTTP API (see docs/scores-server.md): the day's road, submissions
// that are played before they are stored, the day's table and the stored replays.

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "server/day_seed.h"
#include "server/rate_limit.h"
#include "server/score_store.h"
#include "server/verifier_pool.h"

namespace tarblaze::scores {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;                   // 0: any free port
    std::vector<std::string> origins;  // allowed cross-origin callers; "*" for any
    // The longest game taken: an hour at the slowest tick and then some.
    uint32_t maxTicks = 200000;
    // The whole body must arrive within this, however it trickles in.
    std::chrono::seconds uploadTime{10};
    uint32_t postsPerMinute = 30;  // per address
    // The address is the last one of X-Forwarded-For, which the proxy in front appends.
    bool behindProxy = false;
    size_t threads = 16;
};

class ScoreServer {
  public:
    ScoreServer(ServerSettings settings, DaySeeds seeds, ScoreStore& store,
                VerifierPool& verifiers);

    // The port bound, or -1.
    int bind();
    // Serves until stop.
    void run();
    void stop();

  private:
    void route();
    void submit(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& body);
    void refuseTooMany(httplib::Response& response) const;
    // True when the name and the length said let the body be read; else the refusal is
    // in the response.
    bool mayReadTheBody(const httplib::Request& request, httplib::Response& response) const;
    void today(const httplib::Request& request, httplib::Response& response);
    void table(const httplib::Request& request, httplib::Response& response);
    void storedReplay(const httplib::Request& request, httplib::Response& response);
    void allowOrigin(const httplib::Request& request, httplib::Response& response) const;
    std::string addressOf(const httplib::Request& request) const;
    size_t maxBodyBytes() const;

    ServerSettings settings_;
    DaySeeds seeds_;
    ScoreStore& store_;
    VerifierPool& verifiers_;
    RateLimit posts_;
    httplib::Server http_;
};

}  // namespace tarblaze::scores
