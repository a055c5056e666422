/*
 * Times gathered per benchmark name are joined here with the registered figures and judged against
 * their goals. addFigure fills a list shared across the file, and the reporter fills its map of
 * results as the benchmarks run. printSummary looks each figure up in that map by name, so it has
 * to come after both. One row is printed for each figure that ran, its Verdict collecting the
 * outcome of the goals, and the rows together decide the returned value.
 */
#include "bench/summary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace tarblaze {

namespace {

// The list is built on first use, so addFigure can be called while other globals are still being
// initialised, in whatever order that happens.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

// Takes the first "model name" line and skips the colon and the space after it. If the file cannot
// be opened, the loop body never runs and the fallback is returned.
std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown processor";
}

// Sorts its own copy, so the caller's order stays. Needs at least one value; an even count gives
// the upper of the middle two: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string timeText(double seconds) {
    char text[32];
    // 0.001 s prints as "1.00 ms", 0.0005 s as "500.00 us".
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    }
    return text;
}

// "1.23x / 0.66x": the time over each of its limits.
std::string ratiosText(double time, const std::vector<std::optional<double>>& floors) {
    std::string text;
    for (const std::optional<double>& floor : floors) {
        // A limit without a time keeps its place as "?": 3 ms against limits of 2 ms and an
        // unmeasured one gives "1.50x / ?".
        char ratio[32] = "?";
        if (floor) {
            std::snprintf(ratio, sizeof ratio, "%.2fx", time / *floor);
        }
        text += (text.empty() ? "" : " / ") + std::string(ratio);
    }
    return text.empty() ? std::string(1, '-') : text;
}

// Collects the goals of one figure. It starts as met, so a figure without goals passes with an
// empty text, and one miss is final.
class Verdict {
  public:
    // The format must take exactly one double, and the value is the goal rather than the
    // measurement: "<= %gx limit" with 1.5 reads "met <= 1.5x limit".
    void check(bool met, const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        text_ += (text_.empty() ? "" : ", ") + std::string(met ? "met " : "MISSED ") + text;
        met_ = met_ && met;
    }
    // For a goal that cannot be judged because a time is lacking; that counts as a miss.
    void fail(const std::string& why) {
        text_ += (text_.empty() ? "" : ", ") + why;
        met_ = false;
    }
    bool met() const { return met_; }
    const std::string& text() const { return text_; }

  private:
    bool met_ = true;
    std::string text_;
};

}  // namespace

void addFigure(Figure figure) {
    figures().push_back(std::move(figure));
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate runs such as means are skipped, since the median is taken here from the single
        // repetitions.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        // The entry is made even for a failed run, which lets printSummary tell a failed benchmark
        // from one that was filtered out.
        Result& result = results_[run.run_name.function_name];
        if (run.error_occurred) {
            result.error = run.error_message;
            continue;
        }
        // The accumulated time covers all iterations: 2 s over 1000 iterations is stored as 0.002
        // s.
        result.seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        const auto allocations = run.counters.find(allocationsCounter);
        if (allocations != run.counters.end()) {
            result.allocations = std::max(result.allocations, allocations->second.value);
        }
    }
}

bool printSummary(const CollectingReporter& reporter) {
    const auto& results = reporter.results();
    // Gives no value both for a benchmark that did not run and for one that only failed.
    const auto seconds = [&](const std::string& name) -> std::optional<double> {
        const auto found = results.find(name);
        if (found == results.end() || found->second.seconds.empty()) {
            return std::nullopt;
        }
        return median(found->second.seconds);
    };

    std::printf("\nTarblaze performance on %s\n", cpuModel().c_str());
    std::printf("%-44s %10s %14s %22s %30s %7s  %s\n", "figure", "time", "vs its limits",
                "vs its budget", "vs its peer (fastest)", "allocs", "goals");
    bool allMet = true;
    for (const Figure& figure : figures()) {
        const auto found = results.find(figure.measured);
        if (found == results.end()) {
            continue;  // filtered out of this run
        }
        Verdict verdict;
        const std::optional<double> time = seconds(figure.measured);
        // An entry without times means that every repetition failed. The miss is noted here
        // because the continue skips the update at the end of the loop.
        if (!time) {
            verdict.fail("FAILED: " + found->second.error);
            std::printf("%-44s %s\n", figure.label.c_str(), verdict.text().c_str());
            allMet = false;
            continue;
        }

        std::vector<std::optional<double>> floors;
        for (const std::string& floorName : figure.floors) {
            floors.push_back(seconds(floorName));
        }
        // Only the first limit carries the goal; 3 ms against 2 ms is 1.5 and meets a goal of 1.5.
        if (figure.goals.atMostTimesFloor > 0) {
            if (!floors.empty() && floors.front()) {
                verdict.check(*time / *floors.front() <= figure.goals.atMostTimesFloor,
                              "<= %gx limit", figure.goals.atMostTimesFloor);
            } else {
                verdict.fail("limit not measured");
            }
        }
        const std::string floorText = ratiosText(*time, floors);

        std::string budgetText = "-";
        if (figure.budgetSeconds > 0) {
            // How often the measured time fits into the budget: 16 ms over 2 ms gives "8.0x". From
            // 10 upwards the decimal is dropped.
            const double times = figure.budgetSeconds / *time;
            char text[48];
            std::snprintf(text, sizeof text, times < 10 ? "%.1fx %s" : "%.0fx %s", times,
                          figure.budgetLabel.c_str());
            budgetText = text;
            if (figure.goals.atLeastTimesBudget > 0) {
                verdict.check(times >= figure.goals.atLeastTimesBudget, ">= %.0fx budget",
                              figure.goals.atLeastTimesBudget);
            }
        }

        std::string peerText = "-";
        const std::string* fastestPeer = nullptr;
        double peerTime = 0;
        for (const std::string& peer : figure.peers) {
            const std::optional<double> t = seconds(peer);
            // Peers without a time are passed over; the null pointer marks that none has been
            // found yet, so peerTime is not compared before it is set.
            if (t && (fastestPeer == nullptr || *t < peerTime)) {
                fastestPeer = &peer;
                peerTime = *t;
            }
        }
        if (fastestPeer != nullptr) {
            const double times = peerTime / *time;
            char text[96];
            // Shows the part of the name after its last slash. Without a slash, rfind gives npos,
            // and adding 1 wraps to 0, which keeps the whole name.
            std::snprintf(text, sizeof text, "%.2fx faster (%s)", times,
                          fastestPeer->substr(fastestPeer->rfind('/') + 1).c_str());
            peerText = text;
            if (figure.goals.atLeastTimesPeerSpeed > 0) {
                verdict.check(times >= figure.goals.atLeastTimesPeerSpeed, ">= %gx peer speed",
                              figure.goals.atLeastTimesPeerSpeed);
            }
        } else if (figure.goals.atLeastTimesPeerSpeed > 0) {
            verdict.fail("peer not measured");
        }

        const double allocations = found->second.allocations;
        // The count is the highest of the repetitions, so one that allocates is enough to miss
        // this goal.
        if (figure.goals.allocationFree) {
            verdict.check(allocations == 0, "%.0f allocations", 0.0);
        }
        allMet = allMet && verdict.met();
        std::printf("%-44s %10s %14s %22s %30s %7.2f  %s\n", figure.label.c_str(),
                    timeText(*time).c_str(), floorText.c_str(), budgetText.c_str(),
                    peerText.c_str(), allocations, verdict.text().c_str());
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals MISSED.");
    return allMet;
}

}  // namespace tarblaze
