#pragma once
// When the added games' ticks are due, on a clock of its own: one tick every interval,
// whatever the display's refresh. A late loop catches up a few ticks at most, then
// counts afresh from the present instead of racing through the backlog.

#include <cstdint>

namespace tarblaze {

class TickPacer {
  public:
    // Ticks one pass of the loop runs at most.
    static constexpr int32_t maxCatchUpTicks = 4;

    // The first tick is due one interval after startNs.
    TickPacer(int64_t startNs, int32_t intervalMs);

    // At the start of a pass: a backlog beyond maxCatchUpTicks ticks is dropped, so the
    // last tick of this pass is the one due now.
    void dropBacklog(int64_t nowNs);
    bool isTickDue(int64_t nowNs) const { return nowNs >= nextNs_; }
    // The scheduled moment of the tick about to run; the next is due an interval later.
    int64_t takeTick();
    // What restartTimer does: the next tick comes one full interval after fromNs (the
    // moment of the tick that restarts it).
    void restart(int64_t fromNs, int32_t intervalMs);

    int64_t nextTickNs() const { return nextNs_; }

  private:
    int64_t intervalNs() const;

    int64_t nextNs_;
    int32_t intervalMs_;
};

}  // namespace tarblaze
