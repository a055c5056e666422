// Figures of the online score table (bench/README.md, "The score server"): replays
// judged a second on one core, at the game's frame and at the workers' 1x1 frame, in
// process and through a worker; submissions and table reads a second through the real
// tarblaze-scores on loopback; and the storage a score takes.
//
//   tarblaze_scores_bench [--db sqlite:FILE|postgresql://...] [--games N]

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "server/replay_verdict.h"
#include "server/verifier_pool.h"
#include "tests/support/aiming_player.h"
#include "tests/support/scoped_folder.h"
#include "tests/support/whole_file.h"

// POSIX leaves this declaration to the program; start() passes it on so that the server runs with
// the bench's own environment.
extern char** environ;

namespace tarblaze {
namespace {

using Clock = std::chrono::steady_clock;
// Shared by the games dayGames plays and by the server's --seed option, so the submitted replays
// are of the road the server was started with. Change it only here, for both at once.
constexpr uint32_t seed = 20240611;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Distinct finished games of one road: the aiming player, now and then steered at random.
std::vector<std::vector<uint8_t>> dayGames(size_t count) {
    // The player number seeds the dice, and mt19937 gives the same sequence everywhere, so player
    // 1 steers alike in every run. A game still going after 40000 ticks is dropped and the next
    // player tried, so the loop ends only once count games have finished.
    std::vector<std::vector<uint8_t>> games;
    for (uint32_t player = 1; games.size() < count; ++player) {
        std::mt19937 dice(player);
        Replay replay;
        replay.seed = seed;
        HeadlessGame headless(1, 1);
        headless.start(seed);
        for (int tick = 0; tick < 40000 && !gameOver && !won; ++tick) {
            TickInput input = test::aimAtTheLowestEnemy();
            // On about 3 ticks in 100 the aimed input gives way to three coin flips, which is what
            // makes games on the same road differ. Braces evaluate left to right, so the order of
            // the rolls is fixed.
            if (dice() % 100 < 3) {
                input = TickInput{dice() % 2 == 0, dice() % 2 == 0, dice() % 2 == 0, false};
            }
            headless.tick(input);
            // Records exactly the input just played, since the replay has to lead to the same end
            // when it is judged.
            replay.ticks.push_back(ReplayTick{input, false});
        }
        if (gameOver || won) {
            replay.result = playedResult(replay.ticks);
            games.push_back(*encodeReplay(replay));
        }
    }
    return games;
}

// The game's own time: the tick period of each tick, added up.
double gameSeconds(const Replay& replay) {
    // Plays the replay again, because tickInterval is the running game's own value: it is read
    // before each tick, in milliseconds, so the sum takes the period in force as that tick begins.
    HeadlessGame headless(1, 1);
    headless.start(replay.seed);
    double milliseconds = 0;
    for (const ReplayTick& tick : replay.ticks) {
        milliseconds += tickInterval;
        headless.tick(tick.input);
    }
    return milliseconds / 1000;
}

// Judges the same replay at both frame sizes, so the gap between the two rows is the cost of the
// larger frame. Each size runs at least three times and for at least a second, and the rate uses
// the time really taken: at 0.4 s a replay, three runs take 1.2 s and give 2.5 replays/s.
void judgedASecond(const Replay& replay) {
    for (const auto& [width, height] : {std::pair{256, 512}, std::pair{1, 1}}) {
        const auto start = Clock::now();
        int judged = 0;
        while (judged < 3 || secondsSince(start) < 1.0) {
            scores::judgeReplay(replay, width, height);
            ++judged;
        }
        const double seconds = secondsSince(start);
        std::printf("  judged in process, %dx%d frame: %.1f replays/s, %.0f ticks/s\n", width,
                    height, judged / seconds,
                    judged * static_cast<double>(replay.ticks.size()) / seconds);
    }
}

void judgedThroughAWorker(const std::vector<uint8_t>& bytes, const std::string& program) {
    scores::VerifierPool pool({program, {"--verifier"}, 1, std::chrono::milliseconds(10000)});
    pool.judge(bytes);  // the worker's start is not counted
    const auto start = Clock::now();
    int judged = 0;
    while (judged < 3 || secondsSince(start) < 1.0) {
        pool.judge(bytes);
        ++judged;
    }
    std::printf("  judged through one worker process: %.1f replays/s\n",
                judged / secondsSince(start));
}

// Owns the child process. stop() waits until the child has exited, and resets pid so that the
// destructor does nothing after an explicit stop; a pid of -1 means nothing was started.
struct Server {
    pid_t pid = -1;
    int port = 0;
    ~Server() { stop(); }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
};

// Starts the server on port 0, which lets the system choose a free port, and learns the number
// from the first line it prints. When no line arrives, port stays 0, which run() takes as a failed
// start.
void start(Server& server, const std::string& program, const std::string& database) {
    std::vector<std::string> words{program,
                                   "--db",
                                   database,
                                   "--port",
                                   "0",
                                   "--seed",
                                   std::to_string(seed),
                                   "--posts-per-minute",
                                   "100000000"};
    // The pointers lead into words, which must therefore neither change nor go away before the
    // spawn; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn(&server.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a server that exits without a word ends the
    // read below instead of leaving it waiting forever.
    close(out[1]);
    FILE* said = fdopen(out[0], "r");
    char line[256] = {};
    if (std::fgets(line, sizeof line, said) != nullptr) {
        // Takes the digits after the last colon; atoi stops at the line's end, so a line ending in
        // ":8123" gives 8123.
        server.port = std::atoi(std::strrchr(line, ':') + 1);
    }
    std::fclose(said);
}

// Runs the request from clients threads until each has made its share; requests a second.
template <typename Request>
double perSecond(size_t requests, size_t clients, Request request) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> failed{0};
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (size_t c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            // No thread has a fixed share: each takes the next free number, so a quick one makes
            // more requests. Each also draws one number too high before it stops, so 300 requests
            // from 8 threads leave next at 308.
            for (size_t i = next++; i < requests; i = next++) {
                failed += request(i) ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failed > 0) {
        std::printf("  (%zu requests failed)\n", failed.load());
    }
    // Failed requests count in the rate too, so the figure holds as it stands only when no failure
    // line was printed.
    return static_cast<double>(requests) / secondsSince(begin);
}

int run(const std::string& database, size_t gameCount) {
    // Writing to a closed pipe or socket now returns an error instead of ending the bench. An
    // ignored signal stays ignored in a spawned program, which matters for the server: start()
    // closes its output pipe after one line.
    signal(SIGPIPE, SIG_IGN);
    const std::string program = TARBLAZE_SCORES_PROGRAM;
    const std::vector<uint8_t> win =
        test::readWholeFile(std::string(TARBLAZE_REPLAY_DIR) + "/win.tbr");
    const Replay replay = *decodeReplay(win).replay;
    std::printf("win.tbr: %zu ticks, %.0f s of game time\n", replay.ticks.size(),
                gameSeconds(replay));
    judgedASecond(replay);
    judgedThroughAWorker(win, program);

    std::printf("%zu distinct games of one road being made...\n", gameCount);
    const std::vector<std::vector<uint8_t>> games = dayGames(gameCount);
    size_t rawBytes = 0;
    for (const auto& game : games) {
        rawBytes += game.size();
    }
    Server server;
    start(server, program, database);
    if (server.port <= 0) {
        std::fprintf(stderr, "tarblaze-scores did not start\n");
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown; at least two clients run in any
    // case.
    const size_t clients = std::max(2u, std::thread::hardware_concurrency());
    const double submissions = perSecond(games.size(), clients, [&](size_t i) {
        // A new client for each request, so the figure includes opening the connection.
        httplib::Client client("127.0.0.1", server.port);
        client.set_read_timeout(30);
        const auto answer = client.Post("/api/scores?name=Bench" + std::to_string(i),
                                        reinterpret_cast<const char*>(games[i].data()),
                                        games[i].size(), "application/octet-stream");
        // The answer is empty when no response came, so it is tested before its status is read.
        return answer && answer->status == 201;
    });
    std::printf("  submissions (%zu games of %.0f ticks on average, %zu clients): %.0f/s\n",
                games.size(), static_cast<double>(rawBytes) / static_cast<double>(games.size()),
                clients, submissions);
    const double reads = perSecond(4000, clients, [&](size_t) {
        httplib::Client client("127.0.0.1", server.port);
        const auto answer = client.Get("/api/scores?limit=100");
        return answer && answer->status == 200;
    });
    std::printf("  table reads (100 rows): %.0f/s\n", reads);

    if (database.starts_with("sqlite:")) {
        // Drops the seven characters of "sqlite:", leaving the path. Other databases get no
        // storage row.
        const std::filesystem::path file = database.substr(7);
        server.stop();
        // The server's end checkpoints the write-ahead log into the file.
        const auto size = std::filesystem::file_size(file);
        std::printf(
            "  storage: %.0f bytes a score in the SQLite file (%ju bytes for %zu), "
            "replays of %.0f bytes on average before compression\n",
            static_cast<double>(size) / static_cast<double>(games.size()),
            static_cast<uintmax_t>(size), games.size(),
            static_cast<double>(rawBytes) / static_cast<double>(games.size()));
    }
    return 0;
}

}  // namespace
}  // namespace tarblaze

int main(int argc, char** argv) {
    // Outlives run(), whose Server is stopped on return, so the server has exited before the
    // folder with its default database goes.
    tarblaze::test::ScopedFolder folder("scores-bench");
    std::string database = "sqlite:" + (folder.path() / "scores.db").string();
    size_t games = 300;
    // Options are read in pairs of name and value: an unknown pair is skipped, and a last word
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--db") == 0) {
            database = argv[i + 1];
        } else if (std::strcmp(argv[i], "--games") == 0) {
            games = static_cast<size_t>(std::atoi(argv[i + 1]));
        }
    }
    return tarblaze::run(database, games);
}
