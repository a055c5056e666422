#pragma once
// Where the verified scores are kept: SQLite in one file, or PostgreSQL that several
// server processes share. The database itself keeps a game from being stored twice (one
// unique key) and ranks the table, so that the servers in front of it hold no state.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarblaze::scores {

// One game, verified: what identifies it (rules, seed and where it ended) and what the
// table shows.
struct NewScore {
    std::string day;
    uint32_t rules = 0;
    uint32_t seed = 0;
    uint32_t endTick = 0;
    uint64_t endHash = 0;
    std::string name;
    uint32_t score = 0;
    std::string when;  // timestampOf the submission
    std::vector<uint8_t> compressedReplay;
    uint32_t replayBytes = 0;  // before compression
};

struct StoreOutcome {
    bool duplicate = false;  // the same game is stored already; nothing was added
    int64_t id = 0;
    int64_t rank = 0;  // in its day's table, from 1
};

struct TableRow {
    int64_t rank = 0;
    int64_t id = 0;
    std::string name;
    uint32_t score = 0;
    uint32_t ticks = 0;
    std::string when;
};

struct StoredReplay {
    std::vector<uint8_t> compressed;
    uint32_t bytes = 0;
};

// Thrown for a database that cannot be reached or refuses a statement.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // The secret the days' seeds are made from: the one stored, or this one when none is
    // (so that every server on one database draws the same roads).
    virtual std::string secret(const std::string& fresh) = 0;
    virtual StoreOutcome add(const NewScore& score) = 0;
    // Best first: the higher score, then the fewer ticks, then the earlier submission.
    virtual std::vector<TableRow> table(const std::string& day, uint32_t rules, uint32_t limit) = 0;
    virtual std::optional<StoredReplay> replay(int64_t id) = 0;
};

// "sqlite:FILE" or "postgresql://..." (also "postgres://..."); throws StoreError.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& url);

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& file);
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& url);

}  // namespace tarblaze::scores
