/*
 * Keeps the schedule as one moment, the next tick's, moved on by whole intervals from the
 * scheduled time, so a late tick does not delay those after it.
 */
#include "app/tick_pacer.h"

#include <algorithm>

namespace tarblaze {

TickPacer::TickPacer(int64_t startNs, int32_t intervalMs) : nextNs_(0), intervalMs_(intervalMs) {
    nextNs_ = startNs + intervalNs();
}

int64_t TickPacer::intervalNs() const {
    // A period below 1 ms would spin; the game's shortest is 5 ms.
    return std::max<int64_t>(intervalMs_, 1) * 1000000;
}

void TickPacer::dropBacklog(int64_t nowNs) {
    const int64_t lastCaughtUpNs = nextNs_ + (maxCatchUpTicks - 1) * intervalNs();
    // At 5 ms with the next tick due at 100 ms, the limit is 115; at 130 the next becomes 115,
    // leaving 115, 120, 125 and 130.
    if (nowNs > lastCaughtUpNs) {
        nextNs_ = nowNs - (maxCatchUpTicks - 1) * intervalNs();
    }
}

int64_t TickPacer::takeTick() {
    const int64_t tickNs = nextNs_;
    nextNs_ += intervalNs();
    return tickNs;
}

void TickPacer::restart(int64_t fromNs, int32_t intervalMs) {
    // Set first, since intervalNs() below reads it.
    intervalMs_ = intervalMs;
    nextNs_ = fromNs + intervalNs();
}

}  // namespace tarblaze
