#include "server/rate_limit.h"

#include <algorithm>

namespace tarblaze::scores {

// Each address's bucket is kept as the moment it is full again (the generic cell rate
// algorithm): a request moves that on by one refill, and is refused when it would put it
// more than a minute's worth ahead. Whole clock ticks, so no rounding creeps in.
bool RateLimit::allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= maxAddresses && !buckets_.contains(address)) {
        std::erase_if(buckets_, [&](const auto& entry) { return entry.second <= now; });
        // Still full of addresses that posted within the minute: a flood, in which a new
        // address waits until some bucket has filled again.
        if (buckets_.size() >= maxAddresses) {
            return false;
        }
    }
    Clock::time_point& fullAgain = buckets_.try_emplace(address, now).first->second;
    const Clock::time_point from = std::max(fullAgain, now);
    if (from + interval_ - now > burst_) {
        return false;
    }
    fullAgain = from + interval_;
    return true;
}

}  // namespace tarblaze::scores
