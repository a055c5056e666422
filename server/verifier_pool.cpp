/*
 * Hands replay bytes to child processes over pipes and reads verdicts back, so a hung or crashed
 * judgement costs one child and not the caller. A judge call takes a worker with acquire, starts a
 * process if it got an empty slot, writes the job, reads the answer and gives the worker back
 * through release. The mutex guards idle_ and running_, while the pipes belong to whichever call
 * holds the worker. The child runs runVerifierWorker, which answers jobs strictly in order, so
 * each job must be matched by one fully read answer.
 */
#include "server/verifier_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "app/byte_reader.h"

extern char** environ;

namespace tarblaze::scores {

namespace {

// What the worker's refusal may take: every refusal is one short sentence.
constexpr uint32_t maxRefusalBytes = 1024;

// Low byte first: 1025 (0x401) goes out as 01 04 00 00.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A pipe may take only part of the bytes, so the loop goes on with the rest.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Reads exactly size bytes, waiting no later than the deadline (none when empty).
bool readAll(int fd, uint8_t* into, size_t size,
             std::optional<std::chrono::steady_clock::time_point> deadline) {
    while (size > 0) {
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            // The cast drops fractions, so less than a whole millisecond left already counts as
            // expired.
            if (left.count() <= 0) {
                return false;
            }
            pollfd waiting{fd, POLLIN, 0};
            // The extra millisecond makes up for the dropped fraction: with 1.9 ms left, count()
            // is 1 and poll waits up to 2, not waking early.
            const int ready = poll(&waiting, 1, static_cast<int>(left.count()) + 1);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return false;
            }
        }
        const ssize_t got = read(fd, into, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the other end of the pipe is closed, so the missing bytes can no longer come.
        if (got <= 0) {
            return false;
        }
        into += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

std::optional<uint32_t> read32(int fd,
                               std::optional<std::chrono::steady_clock::time_point> deadline) {
    uint8_t bytes[4];
    if (!readAll(fd, bytes, sizeof bytes, deadline)) {
        return std::nullopt;
    }
    return ByteReader(bytes).u32();
}

std::vector<uint8_t> encodeVerdict(const Verdict& verdict) {
    std::vector<uint8_t> out;
    // Cut to the limit readVerdict enforces; a longer refusal would make it reject the whole
    // answer.
    const std::string refusal = verdict.refusal.substr(0, maxRefusalBytes);
    put32(out, static_cast<uint32_t>(refusal.size()));
    out.insert(out.end(), refusal.begin(), refusal.end());
    put32(out, verdict.score);
    put32(out, verdict.endTick);
    put32(out, static_cast<uint32_t>(verdict.endHash));
    put32(out, static_cast<uint32_t>(verdict.endHash >> 32));
    return out;
}

std::optional<Verdict> readVerdict(int fd, std::chrono::steady_clock::time_point deadline) {
    const std::optional<uint32_t> refusalBytes = read32(fd, deadline);
    // The length is checked before it sizes the string, so a garbled answer cannot cause a huge
    // allocation.
    if (!refusalBytes || *refusalBytes > maxRefusalBytes) {
        return std::nullopt;
    }
    Verdict verdict;
    verdict.refusal.resize(*refusalBytes);
    uint8_t numbers[16];
    if (!readAll(fd, reinterpret_cast<uint8_t*>(verdict.refusal.data()), *refusalBytes, deadline) ||
        !readAll(fd, numbers, sizeof numbers, deadline)) {
        return std::nullopt;
    }
    ByteReader reader(numbers);
    verdict.score = reader.u32();
    verdict.endTick = reader.u32();
    verdict.endHash = reader.u32();
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. The low half
    // came first, as encodeVerdict wrote it.
    verdict.endHash |= uint64_t{reader.u32()} << 32;
    return verdict;
}

}  // namespace

VerifierPool::VerifierPool(VerifierSettings settings) : settings_(std::move(settings)) {}

// Only idle workers are ended here, so every judge call must have returned before the pool is
// destroyed.
VerifierPool::~VerifierPool() {
    for (Worker& worker : idle_) {
        end(worker);
    }
}

std::optional<VerifierPool::Worker> VerifierPool::start() {
    int toWorker[2];
    int fromWorker[2];
    // Close-on-exec keeps these ends out of other workers started meanwhile; an inherited copy
    // would hold a pipe open and hide its end-of-file. The dup2 copies made for the child do not
    // carry the flag.
    if (pipe2(toWorker, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    if (pipe2(fromWorker, O_CLOEXEC) != 0) {
        close(toWorker[0]);
        close(toWorker[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
    // The pointers lead into settings_ itself, so its strings must stay unchanged while a worker
    // starts.
    std::vector<char*> argv{settings_.program.data()};
    for (std::string& argument : settings_.arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The worker starts with no signal blocked or ignored, whatever the server set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    Worker worker;
    const int failed = posix_spawn(&worker.pid, settings_.program.c_str(), &actions, &attributes,
                                   argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here so that a worker's death shows up as end-of-file on
    // fromWorker.
    close(toWorker[0]);
    close(fromWorker[1]);
    worker.toWorker = toWorker[1];
    worker.fromWorker = fromWorker[0];
    if (failed != 0) {
        // After a failed spawn the pid is unspecified; -1 makes end close the pipes without
        // signalling anything.
        worker.pid = -1;
        end(worker);
        return std::nullopt;
    }
    return worker;
}

void VerifierPool::end(Worker& worker) {
    // The check matters: kill with -1 would signal every process this one may signal.
    if (worker.pid > 0) {
        kill(worker.pid, SIGKILL);
        // Waiting reaps the killed child, which would otherwise stay as a zombie.
        while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(worker.toWorker);
    close(worker.fromWorker);
    worker = Worker{};
}

VerifierPool::Worker VerifierPool::acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || running_ < settings_.workers; });
    if (!idle_.empty()) {
        Worker worker = idle_.back();
        idle_.pop_back();
        return worker;
    }
    // The slot is counted before the process exists, so callers starting workers at the same time
    // cannot exceed the limit. Each such slot must come back through release, even when start
    // fails.
    ++running_;
    return Worker{};  // started by the caller, outside the lock
}

void VerifierPool::release(Worker worker, bool healthy) {
    // Ended outside the lock, because waiting for the child can block. The slot is freed only
    // afterwards, so a replacement never overlaps the old process.
    if (!healthy) {
        end(worker);
    }
    {
        std::lock_guard lock(mutex_);
        if (healthy) {
            idle_.push_back(worker);
        } else {
            --running_;
        }
    }
    freed_.notify_one();
}

std::optional<Verdict> VerifierPool::judge(std::span<const uint8_t> replayBytes) {
    Worker worker = acquire();
    if (worker.pid < 0) {
        if (std::optional<Worker> started = start()) {
            worker = *started;
        } else {
            release(worker, false);
            return std::nullopt;
        }
    }
    // Set once a worker is in hand, so time spent queueing or starting one is not charged to the
    // replay.
    const auto deadline = std::chrono::steady_clock::now() + settings_.budget;
    std::vector<uint8_t> job;
    put32(job, static_cast<uint32_t>(replayBytes.size()));
    job.insert(job.end(), replayBytes.begin(), replayBytes.end());
    std::optional<Verdict> verdict;
    if (writeAll(worker.toWorker, job)) {
        verdict = readVerdict(worker.fromWorker, deadline);
    }
    // A worker without a complete verdict is never reused: its late answer could be read as the
    // verdict on the next replay.
    release(worker, verdict.has_value());
    return verdict;
}

int runVerifierWorker(int in, int out) {
    for (;;) {
        const std::optional<uint32_t> size = read32(in, std::nullopt);
        if (!size || *size > replayHeaderBytes + maxReplayTicks + 64) {
            // Input ending before a size is the normal way to stop and gives 0; an oversized job
            // gives 1, before any memory is taken for it.
            return size ? 1 : 0;
        }
        std::vector<uint8_t> bytes(*size);
        if (!readAll(in, bytes.data(), bytes.size(), std::nullopt)) {
            return 1;
        }
        const DecodedReplay decoded = decodeReplay(bytes);
        Verdict verdict;
        if (decoded.replay) {
            verdict = judgeReplay(*decoded.replay, verifyingFrameSide, verifyingFrameSide);
        } else {
            // An undecodable replay still gets a full answer, so the pool keeps this worker.
            verdict.refusal = decoded.error;
        }
        if (!writeAll(out, encodeVerdict(verdict))) {
            return 1;
        }
    }
}

}  // namespace tarblaze::scores
