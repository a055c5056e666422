// Checks the renderer against its drawing rule, runs every benchmark, then prints each
// figure against its limits, its budget and its peer. The exit code is 0 only when the
// check passes and every goal of the figures that ran is met.

#include <benchmark/benchmark.h>

#include "bench/benchmarks.h"
#include "bench/renderer_check.h"
#include "bench/summary.h"

int main(int argc, char** argv) {
    tarblaze::registerFrameBenchmarks();
    tarblaze::registerMixerBenchmarks();
    tarblaze::registerLoadBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    if (!tarblaze::rendererMatchesReference()) {
        return 1;
    }
    tarblaze::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return tarblaze::printSummary(reporter) ? 0 : 1;
}
