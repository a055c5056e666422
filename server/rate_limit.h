#pragma once
// So many requests a minute from one address, each address with a bucket that refills
// steadily: a burst of the whole minute's worth, then one request per refill.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tarblaze::scores {

class RateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimit(uint32_t perMinute)
        : interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::minutes(1)) /
                    std::max(perMinute, 1u)),
          burst_(interval_ * std::max(perMinute, 1u)) {}

    // True when the address may make one more request now (which is then counted).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    // Buckets already full are forgotten when the table grows this large, so that many
    // addresses cannot make it grow without bound.
    static constexpr size_t maxAddresses = 100000;

    Clock::duration interval_;  // the refill of one request
    Clock::duration burst_;     // a minute's worth
    std::mutex mutex_;
    // When each address's bucket is full again.
    std::unordered_map<std::string, Clock::time_point> buckets_;
};

}  // namespace tarblaze::scores
