#include "server/rate_limit.h"

#include <algorithm>

namespace tarblaze::scores {

bool RateLimit::allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto refilled = [&](const Bucket& bucket) {
        const double minutes =
            std::chrono::duration<double, std::ratio<60>>(now - bucket.filled).count();
        return std::min(perMinute_, bucket.tokens + minutes * perMinute_);
    };
    if (buckets_.size() >= maxAddresses) {
        std::erase_if(buckets_,
                      [&](const auto& entry) { return refilled(entry.second) >= perMinute_; });
    }
    auto [found, added] = buckets_.try_emplace(address, Bucket{perMinute_, now});
    Bucket& bucket = found->second;
    bucket.tokens = refilled(bucket);
    bucket.filled = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

}  // namespace tarblaze::scores
