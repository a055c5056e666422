#pragma once
// The figures the benchmarks exist for: each measured time as a ratio to its limits (the
// physical floor of the same work), to its budget (the time it must fit in) and to its
// peer, with the goals it is held to.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tarblaze {

// The counter every benchmark sets: allocations per iteration.
inline constexpr const char* allocationsCounter = "allocs";

struct Goals {
    double atMostTimesFloor = 0;       // 0: no such goal
    double atLeastTimesPeerSpeed = 0;  // peer's time / ours
    double atLeastTimesBudget = 0;     // budget / ours
    bool allocationFree = false;
};

struct Figure {
    std::string label{};
    std::string measured{};             // benchmark name
    std::vector<std::string> floors{};  // benchmark names; the goal is on the first
    double budgetSeconds = 0;           // 0 for none
    std::string budgetLabel{};          // what the budget is
    std::vector<std::string> peers{};   // benchmark names; the fastest counts
    Goals goals{};
};

void addFigure(Figure figure);

// Shows the runs as the console reporter does and keeps them for the summary.
class CollectingReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;

    struct Result {
        std::vector<double> seconds;  // per iteration, one per repetition
        double allocations = 0;       // per iteration, the most of any repetition
        std::string error;
    };
    const std::map<std::string, Result>& results() const { return results_; }

  private:
    std::map<std::string, Result> results_;
};

// Prints every figure whose benchmarks ran; true when all their goals are met.
bool printSummary(const CollectingReporter& reporter);

}  // namespace tarblaze
