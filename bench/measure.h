#pragma once
// The timed loop of every benchmark here, which also records the allocations per
// iteration for the summary.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/summary.h"

namespace tarblaze {

template <typename Body>
void measure(benchmark::State& state, Body body) {
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    state.counters[allocationsCounter] = benchmark::Counter(
        static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace tarblaze
