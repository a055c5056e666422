// The shared store: PostgreSQL, which several stateless servers may use at once. The
// unique key refuses a game stored twice whichever server sees it, and each add is one
// short transaction that inserts and ranks.

#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "server/score_store.h"

namespace tarblaze::scores {

namespace {

// Run as one batch on every start, so each CREATE must tolerate what already exists. The advisory
// lock makes servers that start together take turns at the creation. The seed is a BIGINT because
// an unsigned 32-bit value can exceed INTEGER. The index has the same order as the query in
// table(), and the unique key is what insert() relies on to spot a duplicate.
constexpr const char* schema = R"(
SELECT pg_advisory_lock(20240611);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  id BIGSERIAL PRIMARY KEY,
  day TEXT NOT NULL,
  rules INTEGER NOT NULL,
  seed BIGINT NOT NULL,
  end_tick INTEGER NOT NULL,
  end_hash BIGINT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  submitted TEXT NOT NULL,
  replay BYTEA NOT NULL,
  replay_bytes INTEGER NOT NULL,
  UNIQUE (rules, seed, end_tick, end_hash));
CREATE INDEX IF NOT EXISTS ranking ON scores (day, rules, score DESC, end_tick, id);
SELECT pg_advisory_unlock(20240611);
)";

// Each request holds one connection while it runs: a few are enough for the workers.
constexpr size_t connections = 8;

// Sole owner of a libpq result. Moving leaves nullptr behind, which PQclear() accepts, so a result
// is freed exactly once.
class Result {
  public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    PGresult* get() const { return result_; }
    int rows() const { return PQntuples(result_); }
    std::string text(int row, int column) const {
        return {PQgetvalue(result_, row, column),
                static_cast<size_t>(PQgetlength(result_, row, column))};
    }
    int64_t integer(int row, int column) const { return std::stoll(text(row, column)); }
    // run() asks for results as text, so a BYTEA arrives escaped and has to be decoded. libpq
    // allocates the decoded buffer, and it must go back through PQfreemem().
    std::vector<uint8_t> bytes(int row, int column) const {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &size);
        if (bytes == nullptr) {
            throw StoreError("postgresql: a replay could not be read");
        }
        std::vector<uint8_t> out(bytes, bytes + size);
        PQfreemem(bytes);
        return out;
    }

  private:
    PGresult* result_;
};

// A statement's parameters: text, or binary for the replay's bytes.
class Parameters {
  public:
    // Numbers travel as decimal text; run() names no parameter types, so the database infers them
    // from the statement.
    Parameters& add(int64_t value) { return add(std::to_string(value)); }
    Parameters& add(std::string text) {
        values_.push_back(std::move(text));
        binary_.push_back(0);
        return *this;
    }
    // The bytes may contain zeros, so the format flag and the length must go with them; a text
    // parameter ends at its first zero.
    Parameters& add(const std::vector<uint8_t>& bytes) {
        values_.emplace_back(bytes.begin(), bytes.end());
        binary_.push_back(1);
        return *this;
    }

    // The pointers lead into values_, so this object must outlive the call that uses them and must
    // not be added to meanwhile.
    std::vector<const char*> values() const {
        std::vector<const char*> pointers;
        for (const std::string& value : values_) {
            pointers.push_back(value.data());
        }
        return pointers;
    }
    std::vector<int> lengths() const {
        std::vector<int> sizes;
        for (const std::string& value : values_) {
            sizes.push_back(static_cast<int>(value.size()));
        }
        return sizes;
    }
    const int* formats() const { return binary_.data(); }
    int count() const { return static_cast<int>(values_.size()); }

  private:
    std::vector<std::string> values_;
    std::vector<int> binary_;
};

// Each public call takes a Lease, runs its statements on that one connection and gives it back
// when the Lease ends, also when an exception passes. The mutex guards only idle_ and open_, never
// a running query, so calls on different connections go on side by side.
class PostgresStore final : public ScoreStore {
  public:
    // Connects at once, so a wrong address or a failing schema shows at construction and not at
    // the first request.
    explicit PostgresStore(const std::string& url) : url_(url) {
        PGconn* first = connect();
        Result made(PQexec(first, schema));
        // PQexec() returns the result of the last statement it ran. That is the unlocking SELECT,
        // which yields a row, so any other status means a statement failed.
        const bool ok = PQresultStatus(made.get()) == PGRES_TUPLES_OK;
        if (!ok) {
            // Copied before PQfinish(), which frees the message. Closing the connection also gives
            // up the advisory lock if the batch failed while holding it.
            const std::string why = PQerrorMessage(first);
            PQfinish(first);
            throw StoreError("postgresql: " + why);
        }
        idle_.push_back(first);
    }
    // Closes only idle connections, so no call may still be running when the store is destroyed.
    ~PostgresStore() override {
        for (PGconn* connection : idle_) {
            PQfinish(connection);
        }
    }

    // Inserts first and reads afterwards: when several servers start on an empty table, one insert
    // wins, the others do nothing, and all read the same value.
    std::string secret(const std::string& fresh) override {
        Lease lease(*this);
        run(lease,
            "INSERT INTO settings (key, value) VALUES ('secret', $1) "
            "ON CONFLICT (key) DO NOTHING",
            Parameters().add(fresh));
        const Result read = run(lease, "SELECT value FROM settings WHERE key = 'secret'", {});
        if (read.rows() != 1) {
            throw StoreError("postgresql: the secret could not be kept");
        }
        return read.text(0, 0);
    }

    // Insert and rank share one transaction, so a failed ranking also takes the new row back.
    StoreOutcome add(const NewScore& score) override {
        Lease lease(*this);
        run(lease, "BEGIN", {});
        try {
            StoreOutcome outcome = insert(lease, score);
            run(lease, "COMMIT", {});
            return outcome;
        } catch (...) {
            // Sent directly because run() could throw and hide the first error. Without the
            // rollback, release() would put the connection back inside a failed transaction, as it
            // looks only at the connection's state.
            PQclear(PQexec(lease.connection, "ROLLBACK"));
            throw;
        }
    }

    // The rank is the row's position, so ties are broken and never shared: of two scores of 500,
    // the one with end_tick 800 is ranked before the one with 900, and equal ticks go by the lower
    // id.
    std::vector<TableRow> table(const std::string& day, uint32_t rules, uint32_t limit) override {
        Lease lease(*this);
        const Result rows =
            run(lease,
                "SELECT id, name, score, end_tick, submitted FROM scores WHERE day = $1 AND "
                "rules = $2 ORDER BY score DESC, end_tick, id LIMIT $3",
                Parameters().add(day).add(int64_t{rules}).add(int64_t{limit}));
        std::vector<TableRow> table;
        for (int row = 0; row < rows.rows(); ++row) {
            table.push_back({row + 1, rows.integer(row, 0), rows.text(row, 1),
                             static_cast<uint32_t>(rows.integer(row, 2)),
                             static_cast<uint32_t>(rows.integer(row, 3)), rows.text(row, 4)});
        }
        return table;
    }

    std::optional<StoredReplay> replay(int64_t id) override {
        Lease lease(*this);
        const Result found = run(lease, "SELECT replay, replay_bytes FROM scores WHERE id = $1",
                                 Parameters().add(id));
        // The id is the primary key, so there is either one row or none.
        if (found.rows() != 1) {
            return std::nullopt;
        }
        return StoredReplay{found.bytes(0, 0), static_cast<uint32_t>(found.integer(0, 1))};
    }

  private:
    // One connection for the length of a call; a broken one is dropped, not reused.
    struct Lease {
        explicit Lease(PostgresStore& owner) : store(owner), connection(owner.acquire()) {}
        ~Lease() { store.release(connection); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        PostgresStore& store;
        PGconn* connection;
    };

    PGconn* connect() {
        PGconn* connection = PQconnectdb(url_.c_str());
        // A failed attempt still returns an object holding the error message, and it must be
        // released too.
        if (PQstatus(connection) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(connection);
            PQfinish(connection);
            throw StoreError("postgresql: " + why);
        }
        return connection;
    }

    // Waits while all 8 connections are in use. A new connection is counted under the lock but
    // opened outside it, so a slow connect does not hold up other calls. With 7 open, the first of
    // two callers makes it 8 and the second waits.
    PGconn* acquire() {
        {
            std::unique_lock lock(mutex_);
            freed_.wait(lock, [&] { return !idle_.empty() || open_ < connections; });
            if (!idle_.empty()) {
                PGconn* connection = idle_.back();
                idle_.pop_back();
                return connection;
            }
            ++open_;
        }
        try {
            return connect();
        } catch (...) {
            // Gives back the slot counted above and wakes a waiter; otherwise each failed connect
            // would shrink the pool for good.
            release(nullptr);
            throw;
        }
    }

    // A null or broken connection frees its slot instead of going idle; PQfinish() accepts null.
    // In both cases one waiter can go on, either with this connection or by opening a new one.
    void release(PGconn* connection) {
        {
            std::lock_guard lock(mutex_);
            if (connection != nullptr && PQstatus(connection) == CONNECTION_OK) {
                idle_.push_back(connection);
            } else {
                PQfinish(connection);
                --open_;
            }
        }
        freed_.notify_one();
    }

    // The arrays must stay alive until PQexecParams() returns, hence the locals. The last
    // argument, 0, asks for text results, which the readers in Result expect. The result is owned
    // before its status is checked, so it is freed when this throws.
    static Result run(Lease& lease, const char* sql, const Parameters& parameters) {
        const std::vector<const char*> values = parameters.values();
        const std::vector<int> lengths = parameters.lengths();
        Result result(PQexecParams(lease.connection, sql, parameters.count(), nullptr,
                                   values.data(), lengths.data(), parameters.formats(), 0));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw StoreError(std::string("postgresql: ") + PQerrorMessage(lease.connection));
        }
        return result;
    }

    // Must run inside the transaction that add() opens. The end hash is cast because BIGINT is
    // signed: large values turn negative, but equal hashes stay equal, which is all the unique key
    // needs.
    static StoreOutcome insert(Lease& lease, const NewScore& score) {
        const Result added =
            run(lease,
                "INSERT INTO scores (day, rules, seed, end_tick, end_hash, name, score, submitted, "
                "replay, replay_bytes) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
                "ON CONFLICT (rules, seed, end_tick, end_hash) DO NOTHING RETURNING id",
                Parameters()
                    .add(score.day)
                    .add(int64_t{score.rules})
                    .add(int64_t{score.seed})
                    .add(int64_t{score.endTick})
                    .add(static_cast<int64_t>(score.endHash))
                    .add(score.name)
                    .add(int64_t{score.score})
                    .add(score.when)
                    .add(score.compressedReplay)
                    .add(int64_t{score.replayBytes}));
        // RETURNING gives no row when the unique key already exists, so this is a game stored
        // before, reported without id or rank.
        if (added.rows() == 0) {
            return {true, 0, 0};
        }
        StoreOutcome outcome{false, added.integer(0, 0), 0};
        // One plus the rows that table() would list ahead of this one; both orders must change
        // together. If the day holds (500, tick 800, id 3) and (500, tick 900, id 5), a new (500,
        // tick 900, id 9) has two ahead and gets rank 3. The new row does not count itself, as its
        // id is not below itself.
        const Result rank = run(lease,
                                "SELECT 1 + COUNT(*) FROM scores WHERE day = $1 AND rules = $2 AND "
                                "(score > $3 OR (score = $3 AND end_tick < $4) OR "
                                "(score = $3 AND end_tick = $4 AND id < $5))",
                                Parameters()
                                    .add(score.day)
                                    .add(int64_t{score.rules})
                                    .add(int64_t{score.score})
                                    .add(int64_t{score.endTick})
                                    .add(outcome.id));
        outcome.rank = rank.integer(0, 0);
        return outcome;
    }

    std::string url_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PGconn*> idle_;
    // Counts leased and idle connections together. It starts at 1 for the constructor's
    // connection, which does not go through acquire().
    size_t open_ = 1;
};

}  // namespace

// Throws StoreError when the database cannot be reached or the schema cannot be made.
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& url) {
    return std::make_unique<PostgresStore>(url);
}

}  // namespace tarblaze::scores
