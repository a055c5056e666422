// The embedded store: one SQLite file in WAL mode, so that reads go on while a score is
// written. Each write is one short BEGIN IMMEDIATE transaction (the write lock taken at
// once, never upgraded halfway, so two writers cannot deadlock), and every statement is
// prepared once and reset after each use.

#include <sqlite3.h>

#include <mutex>

#include "server/score_store.h"

namespace tarblaze::scores {

namespace {

// Run at each opening, hence IF NOT EXISTS. The UNIQUE key is what the insert's ON CONFLICT names,
// so the two must change together. The ranking index follows the table query's filter and order,
// which spares a sort. AUTOINCREMENT never gives an id twice, and a later game gets a higher one,
// which breaks ties.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  day TEXT NOT NULL,
  rules INTEGER NOT NULL,
  seed INTEGER NOT NULL,
  end_tick INTEGER NOT NULL,
  end_hash INTEGER NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  submitted TEXT NOT NULL,
  replay BLOB NOT NULL,
  replay_bytes INTEGER NOT NULL,
  UNIQUE (rules, seed, end_tick, end_hash));
CREATE INDEX IF NOT EXISTS ranking ON scores (day, rules, score DESC, end_tick, id);
)";

// Owns one prepared statement for as long as the store lives. It is not copyable, since two owners
// would finalize it twice. It must be destroyed before its connection is closed.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Binds, steps and always resets and clears, so that a statement never stays busy.
class Use {
  public:
    // Borrows the statement, so only one Use of a Statement may exist at a time: a second would
    // share its position and bindings.
    explicit Use(const Statement& statement) : statement_(statement.get()) {}
    ~Use() {
        // The result is ignored because reset repeats the error of the last step, which step has
        // already thrown. Reset alone keeps the bound values, so they are cleared separately.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    // Parameters are filled in the order of the calls, counted from 1 by the increment before use,
    // whereas the columns read below count from 0.
    Use& bind(int64_t value) {
        check(sqlite3_bind_int64(statement_, ++index_, value));
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
    // call.
    Use& bind(const std::string& text) {
        check(sqlite3_bind_text(statement_, ++index_, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Use& bind(const std::vector<uint8_t>& blob) {
        check(sqlite3_bind_blob(statement_, ++index_, blob.data(), static_cast<int>(blob.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            throw StoreError(std::string("sqlite: ") +
                             sqlite3_errmsg(sqlite3_db_handle(statement_)));
        }
        return result == SQLITE_ROW;
    }
    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        const auto* chars = sqlite3_column_text(statement_, column);
        // A NULL column gives a null pointer, which becomes an empty string. The length is asked
        // for after the text, as SQLite advises, since fetching the text may convert the value.
        return chars ? std::string(reinterpret_cast<const char*>(chars),
                                   static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }
    std::vector<uint8_t> blob(int column) const {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
        return {bytes, bytes + sqlite3_column_bytes(statement_, column)};
    }

  private:
    void check(int result) {
        if (result != SQLITE_OK) {
            throw StoreError("sqlite: a value could not be bound");
        }
    }

    sqlite3_stmt* statement_;
    int index_ = 0;
};

class Connection {
  public:
    // Opened without SQLite's own mutex, so a connection may be used by one thread at a time;
    // SqliteStore's two locks see to that.
    explicit Connection(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // Copied into a string before closing, which frees SQLite's message. A failed open can
            // still leave a handle that must be closed, and closing null does nothing.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("sqlite: " + file + ": " + why);
        }
        // Another process's write lock is waited for, not failed on.
        sqlite3_busy_timeout(db_, 5000);
        execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the message is freed, because the exception needs it afterwards.
            const std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("sqlite: " + why);
        }
    }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Keeps two connections to one file, each with its own lock: writing_ guards writer_ and its
// statements, reading_ guards reader_ and its own. A table can thus be read while a score is being
// added. The constructor prepares every statement, so a schema that does not fit them fails at
// opening.
class SqliteStore final : public ScoreStore {
  public:
    explicit SqliteStore(const std::string& file)
        : writer_(prepared(file)),
          reader_(file),
          begin_(writer_.get(), "BEGIN IMMEDIATE"),
          commit_(writer_.get(), "COMMIT"),
          rollback_(writer_.get(), "ROLLBACK"),
          insert_(writer_.get(),
                  "INSERT INTO scores (day, rules, seed, end_tick, end_hash, name, score, "
                  "submitted, replay, replay_bytes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (rules, seed, end_tick, end_hash) DO NOTHING RETURNING id"),
          rank_(writer_.get(),
                "SELECT 1 + COUNT(*) FROM scores WHERE day = ?1 AND rules = ?2 AND "
                "(score > ?3 OR (score = ?3 AND end_tick < ?4) OR "
                "(score = ?3 AND end_tick = ?4 AND id < ?5))"),
          keepSecret_(writer_.get(),
                      "INSERT INTO settings (key, value) VALUES ('secret', ?) "
                      "ON CONFLICT (key) DO NOTHING"),
          readSecret_(writer_.get(), "SELECT value FROM settings WHERE key = 'secret'"),
          table_(reader_.get(),
                 "SELECT id, name, score, end_tick, submitted FROM scores "
                 "WHERE day = ? AND rules = ? ORDER BY score DESC, end_tick, id LIMIT ?"),
          replay_(reader_.get(), "SELECT replay, replay_bytes FROM scores WHERE id = ?") {}

    // Inserts first and reads afterwards, so when several processes start at once the first insert
    // wins and all return that same value. The passed secret is ignored if one is stored.
    std::string secret(const std::string& fresh) override {
        std::lock_guard lock(writing_);
        // The temporary Use ends with this line, which resets the insert before the select begins.
        Use(keepSecret_).bind(fresh).step();
        Use read(readSecret_);
        if (!read.step()) {
            throw StoreError("sqlite: the secret could not be kept");
        }
        return read.text(0);
    }

    StoreOutcome add(const NewScore& score) override {
        std::lock_guard lock(writing_);
        // Outside the try: if the lock is not obtained there is no transaction to roll back.
        Use(begin_).step();
        try {
            StoreOutcome outcome = insert(score);
            // A duplicate gets here too, and commits a transaction that wrote nothing.
            Use(commit_).step();
            return outcome;
        } catch (...) {
            Use(rollback_).step();
            throw;
        }
    }

    std::vector<TableRow> table(const std::string& day, uint32_t rules, uint32_t limit) override {
        std::lock_guard lock(reading_);
        std::vector<TableRow> rows;
        Use select(table_);
        select.bind(day).bind(int64_t{rules}).bind(int64_t{limit});
        while (select.step()) {
            // The rank is the position in the result: the first row is added while rows is empty
            // and gets 1. It agrees with the rank given by insert because both order by score,
            // then end_tick, then id.
            rows.push_back({static_cast<int64_t>(rows.size() + 1), select.integer(0),
                            select.text(1), static_cast<uint32_t>(select.integer(2)),
                            static_cast<uint32_t>(select.integer(3)), select.text(4)});
        }
        return rows;
    }

    std::optional<StoredReplay> replay(int64_t id) override {
        std::lock_guard lock(reading_);
        Use select(replay_);
        select.bind(id);
        if (!select.step()) {
            return std::nullopt;
        }
        return StoredReplay{select.blob(0), static_cast<uint32_t>(select.integer(1))};
    }

  private:
    // Creates the tables over a connection of its own, closed again before writer_ opens, because
    // the statements can only be prepared once their tables exist. It returns its argument, so it
    // can stand in writer_'s initializer.
    static const std::string& prepared(const std::string& file) {
        Connection(file).execute(schema);
        return file;
    }

    // Must run inside add's transaction, so that no other writer comes between the insert and the
    // count. Both Uses end on return, which resets their statements before the commit. The hash is
    // cast to a signed value, which keeps different hashes different.
    StoreOutcome insert(const NewScore& score) {
        Use add(insert_);
        add.bind(score.day)
            .bind(int64_t{score.rules})
            .bind(int64_t{score.seed})
            .bind(int64_t{score.endTick})
            .bind(static_cast<int64_t>(score.endHash))
            .bind(score.name)
            .bind(int64_t{score.score})
            .bind(score.when)
            .bind(score.compressedReplay)
            .bind(int64_t{score.replayBytes});
        // RETURNING gives a row only for an inserted game, so no row means the key was taken.
        if (!add.step()) {
            return {true, 0, 0};
        }
        StoreOutcome outcome{false, add.integer(0), 0};
        add.step();  // to the end of the statement, which completes the insert
        // Counts the games ahead and adds 1. With 1000 points stored, and 900 points in 50 ticks,
        // a new 900 in 50 ticks has two ahead, the second by its lower id, and ranks 3.
        Use rank(rank_);
        rank.bind(score.day)
            .bind(int64_t{score.rules})
            .bind(int64_t{score.score})
            .bind(int64_t{score.endTick})
            .bind(outcome.id);
        rank.step();
        outcome.rank = rank.integer(0);
        return outcome;
    }

    // The connections are declared before the statements so that they are built first and
    // destroyed last; SQLite does not close a connection that still has unfinalized statements.
    Connection writer_;
    Connection reader_;
    std::mutex writing_;
    std::mutex reading_;
    Statement begin_, commit_, rollback_, insert_, rank_, keepSecret_, readSecret_, table_, replay_;
};

}  // namespace

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& file) {
    return std::make_unique<SqliteStore>(file);
}

}  // namespace tarblaze::scores
