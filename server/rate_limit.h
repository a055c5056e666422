#pragma once
// So many requests a minute from one address, each address with a bucket that refills
// steadily: a burst of the whole minute's worth, then one request per refill.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tarblaze::scores {

class RateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimit(double perMinute) : perMinute_(perMinute) {}

    // True when the address may make one more request now (which is then counted).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };
    // Full buckets are forgotten when the table grows this large, so that many
    // addresses cannot make it grow without bound.
    static constexpr size_t maxAddresses = 100000;

    double perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace tarblaze::scores
