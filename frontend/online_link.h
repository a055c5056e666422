#pragma once
// The network of the online score table, as the host gives it: a request goes out and its
// answer comes back into the front end on a later call (onlineAnswered), so that no tick
// ever waits on the network; and the outbox, where a game that could not be sent is kept
// until it is.

#include <cstdint>
#include <string>
#include <vector>

namespace tarblaze::frontend {

struct WebRequest {
    uint64_t id = 0;     // the answer brings it back
    std::string server;  // "http://host:port", as the settings name it
    std::string path;    // "/api/today", with its query
    bool post = false;
    std::string body;  // the replay's bytes, for a post
};

struct WebAnswer {
    uint64_t id = 0;
    int status = 0;  // 0: no answer came (no server, no network, too slow, too big)
    std::string body;
    std::string trouble;  // why no answer came, for the strip: "connection refused"
};

// A kept submission: the front end's own bytes, under a key of letters and digits.
struct KeptSubmission {
    std::string key;
    std::string bytes;
};

class OnlineLink {
  public:
    virtual ~OnlineLink() = default;
    virtual void send(const WebRequest& request) = 0;
    // The outbox: kept whole or not at all; false when it could not be kept.
    virtual bool keep(const KeptSubmission& submission) = 0;
    virtual std::vector<KeptSubmission> kept() = 0;
    virtual void forget(const std::string& key) = 0;
};

}  // namespace tarblaze::frontend
