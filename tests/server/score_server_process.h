#pragma once
// The real tarblaze-scores, started on an ephemeral loopback port for one test and
// stopped (SIGTERM, then waited for) at its end; and the requests a client sends it.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarblaze::test {

struct Answer {
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string header(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> headers;
};

class ScoreServerProcess {
  public:
    // Serves database (sqlite:... or postgresql://...) with these further arguments.
    ScoreServerProcess(const std::string& database, const std::vector<std::string>& arguments);
    ~ScoreServerProcess();
    ScoreServerProcess(const ScoreServerProcess&) = delete;
    ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }

    Answer get(const std::string& path,
               const std::vector<std::pair<std::string, std::string>>& headers = {}) const;
    Answer post(const std::string& path, const std::vector<uint8_t>& body) const;
    // A replay posted under a name (written into the query as it is, percent-encoded).
    Answer submit(const std::string& name, const std::vector<uint8_t>& replay) const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// The URL of a fresh database in the throwaway cluster that postgres-cluster.sh started;
// empty when it is not running (no PostgreSQL installed).
std::string freshPostgresDatabase();

}  // namespace tarblaze::test
