#include "tests/server/score_server_process.h"

#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

namespace tarblaze::test {

namespace {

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
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

ScoreServerProcess::ScoreServerProcess(const std::string& database,
                                       const std::vector<std::string>& arguments) {
    std::vector<std::string> words{TARBLAZE_SCORES_PROGRAM, "--db", database, "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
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
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    // The first line says where it serves: "tarblaze-scores: serving on http://HOST:PORT".
    FILE* said = fdopen(out[0], "r");
    char line[256] = {};
    if (std::fgets(line, sizeof line, said) != nullptr) {
        const char* colon = std::strrchr(line, ':');
        port_ = colon ? std::atoi(colon + 1) : 0;
    }
    std::fclose(said);
}

ScoreServerProcess::~ScoreServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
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

std::string percentEncoded(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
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
    const std::string name = "scores_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(admin);
    return ok ? "postgresql:///" + name + "?host=" + folder + "&user=tarblaze" : std::string();
}

}  // namespace tarblaze::test
