/*
 * Runs the score server as a child process and speaks HTTP to it for the tests. The constructor
 * forks, sends the child's standard output into a pipe and reads the port from its first line; a
 * port of 0 means the start failed, so running() is to be checked before any request. Each request
 * then uses a client of its own, and its result is flattened into an Answer. The destructor ends
 * the child and reaps it.
 */
#include "tests/server/score_server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/percent_encoding.h"

namespace tarblaze::test {

namespace {

// The target is a multimap, so a header given twice is sent twice.
httplib::Headers headersOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
    return {pairs.begin(), pairs.end()};
}

Answer answerOf(const httplib::Result& result) {
    Answer answer;
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
        answer.headers.assign(result->headers.begin(), result->headers.end());
    }
    return answer;
}

httplib::Client clientFor(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    return client;
}

}  // namespace

std::string Answer::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        // HTTP header names ignore case. The first match wins, and an absent header gives the same
        // empty string as an empty one.
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

ScoreServerProcess::ScoreServerProcess(const std::string& database,
                                       const std::vector<std::string>& arguments) {
    // A server that answers before it has read a body closes the connection under the
    // client's writing: that is an error to see, not a signal that ends the test.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> words{TARBLAZE_SCORES_PROGRAM, "--db", database, "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into words, which must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    // The server ends with the test process, however that ends (a crash, a timeout):
    // none is left serving after its test.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The parent may die between fork and prctl, and then no signal would ever come; comparing
        // getppid afterwards closes that gap.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent ||
            dup2(out[1], STDOUT_FILENO) < 0) {
            // _exit skips the exit handlers and stream buffers copied from the test process.
            _exit(127);
        }
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this end too, read could not report that the child had gone.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        return;
    }
    // The first line says where it serves: "tarblaze-scores: serving on http://HOST:PORT".
    pollfd said{out[0], POLLIN, 0};
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until &&
           poll(&said, 1, 1000) >= 0) {
        char buffer[256];
        const ssize_t got =
            (said.revents & (POLLIN | POLLHUP)) ? read(out[0], buffer, sizeof buffer) : -1;
        if (got == 0) {
            break;
        }
        if (got > 0) {
            line.append(buffer, static_cast<size_t>(got));
        }
    }
    close(out[0]);
    // The last colon is the one before the port, past that of "http:".
    const size_t colon = line.rfind(':');
    port_ = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

ScoreServerProcess::~ScoreServerProcess() {
    // With pid_ at -1, kill would signal every process it may reach.
    if (pid_ <= 0) {
        return;
    }
    // Stopped in order; a server that does not end in time is a fault, and is killed.
    kill(pid_, SIGTERM);
    // 200 waits of 50 ms make the 10 s; the waitpid that succeeds also reaps the child.
    for (int waited = 0; waited < 200; ++waited) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "tarblaze-scores did not end within 10 s of SIGTERM";
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

Answer ScoreServerProcess::get(
    const std::string& path,
    const std::vector<std::pair<std::string, std::string>>& headers) const {
    return answerOf(clientFor(port_).Get(path, headersOf(headers)));
}

Answer ScoreServerProcess::post(const std::string& path, const std::vector<uint8_t>& body) const {
    return answerOf(clientFor(port_).Post(path, reinterpret_cast<const char*>(body.data()),
                                          body.size(), "application/octet-stream"));
}

Answer ScoreServerProcess::submit(const std::string& name,
                                  const std::vector<uint8_t>& replay) const {
    return post("/api/scores?name=" + percentEncoded(name), replay);
}

std::string freshPostgresDatabase() {
    std::ifstream state(TARBLAZE_POSTGRES_STATE);
    std::string folder;
    if (!std::getline(state, folder) || folder.empty()) {
        return {};
    }
    const std::string where = "host=" + folder + " user=tarblaze";
    PGconn* admin = PQconnectdb((where + " dbname=postgres").c_str());
    static int made = 0;
    // The process id keeps test processes running side by side apart, the counter the databases
    // within one: scores_4711_1, scores_4711_2.
    const std::string name = "scores_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    // If the connection failed, the result is null, which libpq reports as a fatal error, so the
    // caller gets the empty string.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(admin);
    return ok ? "postgresql:///" + name + "?host=" + folder + "&user=tarblaze" : std::string();
}

}  // namespace tarblaze::test
