// tarblaze-scores: the online score table. See docs/scores-server.md.
//
//   tarblaze-scores --db sqlite:FILE|postgresql://... --port N [--seed N] [--origin O]...

#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/score_server.h"

namespace tarblaze::scores {
namespace {

constexpr const char* usage =
    "usage: tarblaze-scores [--db sqlite:FILE|postgresql://...] [--port N] [--host ADDRESS]\n"
    "         [--seed N] [--origin ORIGIN]... [--grace-minutes N] [--max-ticks N]\n"
    "         [--verify-ms N] [--workers N] [--posts-per-minute N] [--upload-seconds N]\n"
    "         [--behind-proxy]\n";

// The worker processes run this program again with this argument.
constexpr const char* workerArgument = "--verifier";

struct Options {
    std::string database = "sqlite:scores.db";
    ServerSettings server;
    std::optional<uint32_t> seed;
    std::chrono::minutes grace{60};
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker is kept.
    size_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::chrono::milliseconds budget{2000};
};

// Succeeds only when the whole text is a number that fits the type. For uint32_t, "12x", "-1",
// "+5", "" and "4294967296" all fail.
template <typename Number>
bool readNumber(const char* text, Number& into) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, into);
    return error == std::errc() && stop == end && stop != text;
}

// Reads flags from left to right; a repeated flag replaces its earlier value, except --origin,
// which adds to a list. Errors are printed here, so the caller only has to choose the exit code.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--behind-proxy") {
            options.server.behindProxy = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tarblaze-scores: %s wants a value\n%s", flag.c_str(), usage);
            return std::nullopt;
        }
        const char* value = argv[++i];
        uint32_t number = 0;
        // Tried before the flag is known. The flags that take text are matched ahead of the
        // isNumber test, so the branches after it can use number without checking again.
        const bool isNumber = readNumber(value, number);
        bool ok = true;
        if (flag == "--db") {
            options.database = value;
        } else if (flag == "--host") {
            options.server.host = value;
        } else if (flag == "--origin") {
            options.server.origins.emplace_back(value);
        } else if (!isNumber) {
            ok = false;
        } else if (flag == "--port") {
            // 0 passes as well; serve() prints the port that bind() returned, not this one.
            ok = number <= 65535;
            options.server.port = static_cast<int>(number);
        } else if (flag == "--seed") {
            options.seed = number;
        } else if (flag == "--grace-minutes") {
            options.grace = std::chrono::minutes(number);
        } else if (flag == "--max-ticks") {
            ok = number > 0 && number <= maxReplayTicks;
            options.server.maxTicks = number;
        } else if (flag == "--verify-ms") {
            ok = number > 0;
            options.budget = std::chrono::milliseconds(number);
        } else if (flag == "--workers") {
            ok = number > 0;
            options.workers = number;
        } else if (flag == "--posts-per-minute") {
            ok = number > 0;
            options.server.postsPerMinute = number;
        } else if (flag == "--upload-seconds") {
            ok = number > 0;
            options.server.uploadTime = std::chrono::seconds(number);
        } else {
            std::fprintf(stderr, "tarblaze-scores: unknown option %s\n%s", flag.c_str(), usage);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "tarblaze-scores: %s does not take %s\n", flag.c_str(), value);
            return std::nullopt;
        }
    }
    // Every worker busy still leaves threads for the table's readers.
    options.server.threads = std::max<size_t>(options.server.threads, 2 * options.workers);
    return options;
}

// Gives 64 hex digits from 32 random bytes, so the secret can be stored as plain text. A short or
// failed read throws rather than yielding a weaker secret.
std::string freshSecret() {
    unsigned char bytes[32];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        throw std::runtime_error("no random bytes for the secret");
    }
    std::string hex;
    for (unsigned char byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// The order of the locals matters: the server is handed the store and the verifiers, and being
// declared last it is destroyed first, while both still exist.
int serve(const Options& options) {
    std::unique_ptr<ScoreStore> store = openScoreStore(options.database);
    // A new secret is offered at each start, but the one the store returns is used. With the
    // PostgreSQL store that is the first one ever saved, so restarts keep the same seeds.
    DaySeeds seeds{store->secret(freshSecret()), options.seed, options.grace};
    // The link leads to the running executable however it was started, so the workers run the same
    // program.
    VerifierPool verifiers(VerifierSettings{std::filesystem::read_symlink("/proc/self/exe"),
                                            {workerArgument},
                                            options.workers,
                                            options.budget});
    ScoreServer server(options.server, seeds, *store, verifiers);

    // SIGTERM and SIGINT stop the server in order; they are waited for by one thread.
    sigset_t stopping;
    // The signals are blocked before the stopper thread starts, because a thread inherits its
    // creator's mask and sigwait() needs them blocked. Otherwise their default action could end
    // the process without an orderly stop.
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // Writing to a pipe or socket whose other end has closed then fails with an error instead of
    // killing the process.
    signal(SIGPIPE, SIG_IGN);

    // Done before the stopper thread exists, so the early return leaves no thread that would still
    // have to be joined.
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "tarblaze-scores: cannot listen on %s:%d\n",
                     options.server.host.c_str(), options.server.port);
        return 1;
    }
    std::printf("tarblaze-scores: serving on http://%s:%d\n", options.server.host.c_str(), port);
    // Output to a pipe or a file is buffered, so without the flush this line could stay unseen
    // while the server runs.
    std::fflush(stdout);
    std::atomic<bool> served{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        // A signal that comes before the server has begun to listen finds nothing to
        // stop yet: asked again until it ends.
        while (!served) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    server.run();
    // Must be set before join(): the stopper calls stop() again and again until it sees this.
    served = true;
    // Ended otherwise than by a signal: the waiting thread is woken to end too.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}

}  // namespace
}  // namespace tarblaze::scores

int main(int argc, char** argv) {
    using namespace tarblaze::scores;
    // Tested before parse(), which would take the worker argument for a flag that lacks its value.
    if (argc == 2 && std::strcmp(argv[1], workerArgument) == 0) {
        return runVerifierWorker(STDIN_FILENO, STDOUT_FILENO);
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        std::puts("See docs/scores-server.md.");
        return 0;
    }
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        // Exit code 2 means a bad command line; 1 means that starting or serving failed.
        return 2;
    }
    try {
        return serve(*options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarblaze-scores: %s\n", error.what());
        return 1;
    }
}
