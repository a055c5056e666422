#pragma once
// Replays judged in worker processes: the game's state is one record per process, so
// each worker plays one replay at a time, and a worker that runs past the time budget is
// killed and replaced rather than left to hold the server. The workers are this program
// started again with the worker's argument (posix_spawn, safe from a threaded server),
// each kept for many replays.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/replay_verdict.h"

namespace tarblaze::scores {

struct VerifierSettings {
    std::string program;                 // what runs a worker: runVerifierWorker on its
    std::vector<std::string> arguments;  // standard input and output
    size_t workers = 1;                  // at most this many at once
    std::chrono::milliseconds budget{2000};
};

class VerifierPool {
  public:
    explicit VerifierPool(VerifierSettings settings);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // The verdict on these replay bytes (decodeReplay takes them); empty when no worker
    // gave one within the budget. Waits while every worker is busy.
    std::optional<Verdict> judge(std::span<const uint8_t> replayBytes);

  private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
    };

    std::optional<Worker> start();
    static void end(Worker& worker);
    Worker acquire();
    void release(Worker worker, bool healthy);

    VerifierSettings settings_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<Worker> idle_;
    size_t running_ = 0;  // idle or busy
};

// The worker's side: reads jobs from in and answers on out until in ends. Returns the
// process's exit status.
int runVerifierWorker(int in, int out);

}  // namespace tarblaze::scores
