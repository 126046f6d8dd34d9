#include <sqlite3.h>

#include <map>

#include "server/Database.h"

namespace bw::server {
namespace {

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use one
        // connection at the same time.
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message. The text is copied
            // before the close, and the close is done here because the destructor does not run
            // when a constructor throws.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DbError("cannot open the database: " + why, false);
        }
        sqlite3_busy_timeout(db_, 10000);
        Exec("PRAGMA journal_mode=WAL", {});
        Exec("PRAGMA synchronous=NORMAL",
             {});  // with WAL, a committed transaction survives a crash of the process
        // This setting belongs to the connection, not to the file. The ON DELETE CASCADE rules
        // that Store relies on need it on every connection.
        Exec("PRAGMA foreign_keys=ON", {});
    }
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    Rows Exec(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* st = Prepare(sql);
        // Readies the cached statement for its next use on each way out, including a throw from
        // Fail.
        struct Reset {
            sqlite3_stmt* st;
            ~Reset() {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
        } reset{st};
        for (size_t k = 0; k < params.size(); ++k) {
            // SQLite numbers "$1"-style names by first appearance, so the index is looked up: in
            // "b = $2 AND a = $1", $2 has index 1.
            const int idx = sqlite3_bind_parameter_index(st, ("$" + std::to_string(k + 1)).c_str());
            if (idx == 0) continue;  // a parameter the statement does not use
            const Param& p = params[k];
            int rc;
            switch (p.kind) {
                case Param::Kind::Int:
                    rc = sqlite3_bind_int64(st, idx, p.i);
                    break;
                case Param::Kind::Text:
                    rc = sqlite3_bind_text64(st, idx, p.s.data(), p.s.size(), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                default:
                    rc = sqlite3_bind_blob64(st, idx, p.s.data(), p.s.size(), SQLITE_TRANSIENT);
                    break;
            }
            if (rc != SQLITE_OK) Fail(rc);
        }
        Rows out;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(rc);
            const int n = sqlite3_column_count(st);
            auto& row = out.rows.emplace_back();
            row.reserve(n);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                    row.emplace_back();
                    continue;
                }
                const void* data = sqlite3_column_blob(st, c);
                // The size is asked for after the blob, because fetching the blob may convert the
                // value: the integer 42 becomes the two bytes "42".
                const int size = sqlite3_column_bytes(st, c);
                row.emplace_back(std::string(static_cast<const char*>(data), data ? size : 0));
            }
        }
        return out;
    }

    // IMMEDIATE takes the write lock at the start, so waiting happens here and not halfway
    // through, when a read would have to turn into a write.
    void Begin(bool write) override { Exec(write ? "BEGIN IMMEDIATE" : "BEGIN", {}); }
    void Commit() override { Exec("COMMIT", {}); }
    void Rollback() override {
        // Some errors make SQLite roll back by itself, and a ROLLBACK without an open transaction
        // would fail.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", {});
    }

private:
    sqlite3_stmt* Prepare(const std::string& sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        // Compiles just the first statement of the text; anything after it is ignored, so callers
        // pass one statement at a time.
        const int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        cache_.emplace(sql, st);
        return st;
    }

    [[noreturn]] void Fail(int rc) {
        // The low byte holds the primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF is 5,
        // SQLITE_BUSY.
        const int primary = rc & 0xFF;
        const bool transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        throw DbError(std::string("sqlite: ") + sqlite3_errmsg(db_), transient);
    }

    sqlite3* db_ = nullptr;
    // Keyed by the full SQL text and kept until the connection closes, so changing values belong
    // in parameters, not in the text.
    std::map<std::string, sqlite3_stmt*> cache_;
};

class SqliteDatabase : public Database {
public:
    SqliteDatabase(std::string path, int connections) : path_(std::move(path)) {
        maxConnections_ = connections;
    }
    Dialect dialect() const override { return Dialect::Sqlite; }

protected:
    std::unique_ptr<Connection> Connect() override {
        return std::make_unique<SqliteConnection>(path_);
    }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<Database> Database::OpenSqlite(const std::string& path, int connections) {
    auto db = std::make_unique<SqliteDatabase>(path, connections);
    db->Read([](Connection&) {});  // opens one connection now, so a bad path fails at start
    return db;
}

}  // namespace bw::server
