// The frame and the mix of the benchmark timed with a plain loop: batches long enough to
// time, the median of five. Before anything is timed the renderer is checked against its
// drawing rule, as in the benchmark. Prints one row per figure; exit code 0 when the
// check passes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/game_position.h"
#include "bench/renderer_check.h"
#include "bench/scenes.h"
#include "bench/workloads.h"

namespace tarblaze {

namespace {

constexpr double batchSeconds = 0.05;
constexpr int batches = 5;
constexpr double bufferSeconds = double{framesPerBuffer} / gameOutput.rate;

double secondsOf(const std::function<void()>& body, long runs) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < runs; ++i) {
        body();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds per run: the median of the batches.
double medianSeconds(const std::function<void()>& body) {
    long runs = 1;
    while (secondsOf(body, runs) < batchSeconds) {
        runs *= 2;
    }
    std::vector<double> perRun;
    for (int i = 0; i < batches; ++i) {
        perRun.push_back(secondsOf(body, runs) / static_cast<double>(runs));
    }
    std::sort(perRun.begin(), perRun.end());
    return perRun[batches / 2];
}

void printRow(const std::string& label, double seconds, double floor, double budget) {
    std::printf("%-44s %9.2f us", label.c_str(), seconds * 1e6);
    if (floor > 0) {
        std::printf(" %7.2fx floor", seconds / floor);
    } else {
        std::printf(" %13s", "");
    }
    if (budget > 0) {
        std::printf(" %8.0fx real time", budget / seconds);
    }
    std::printf("\n");
}

void frameFigures() {
    const double floor = medianSeconds(copyRoadRows);
    printRow("frame floor: memcpy of the road's visible rows", floor, 0, 0);
    const DrawList normal = normalPosition().calls;
    const DrawList gapped = withGappedRoad(normal);
    const DrawList crowded = withMoreSprites(normal, 64);
    printRow("normal-tick frame", medianSeconds([&] { drawFrame(normal); }), floor, 0);
    printRow("normal-tick frame, road 3% transparent", medianSeconds([&] { drawFrame(gapped); }),
             floor, 0);
    printRow("frame with 64 more sprites", medianSeconds([&] { drawFrame(crowded); }), floor, 0);
}

void mixFigures() {
    const std::vector<Mix> mixes = {sameSpeed(16, 1.0f, false), sameSpeed(16, 1.0f, true),
                                    sameSpeed(128, 1.0f, true), sameSpeed(16, 1.8f, false),
                                    gameSpeeds()};
    for (const Mix& mix : mixes) {
        MixBuffer out{};
        double floor = 0;
        if (mix.name.find("speed 1.0") != std::string::npos) {
            MixFloor reading(mix);
            floor = medianSeconds([&] { reading.pass(out); });
        }
        const auto mixer = mixerPlaying(mix);
        const double seconds = medianSeconds([&] { mixer->mix(out.data(), framesPerBuffer); });
        printRow("mix: " + mix.name, seconds, floor, bufferSeconds);
    }
}

}  // namespace

}  // namespace tarblaze

int main() {
    if (!tarblaze::rendererMatchesReference()) {
        return 1;
    }
    tarblaze::frameFigures();
    tarblaze::mixFigures();
    return 0;
}
