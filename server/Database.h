#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bw::server {

/// A failed statement. `transient` marks what a retry of the whole transaction may cure (a busy
/// database, a serialisation conflict, a dropped connection).
struct DbError : std::runtime_error {
    DbError(const std::string& what, bool transient)
        : std::runtime_error(what), transient(transient) {}
    bool transient;
};

/// A bound statement parameter. Statements name them $1, $2, … in the same text on both back
/// ends; values never become part of the SQL text.
struct Param {
    enum class Kind { Int, Text, Blob } kind = Kind::Text;
    int64_t i = 0;
    std::string s;
    Param(int64_t v) : kind(Kind::Int), i(v) {}
    Param(int v) : kind(Kind::Int), i(v) {}
    Param(std::string v) : kind(Kind::Text), s(std::move(v)) {}
    Param(const char* v) : kind(Kind::Text), s(v) {}
    static Param Blob(std::string bytes) {
        Param p(std::move(bytes));
        p.kind = Kind::Blob;
        return p;
    }
};

/// Result rows; every cell is its text (or bytes, for blobs), or none for NULL.
struct Rows {
    std::vector<std::vector<std::optional<std::string>>> rows;
    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    int64_t Int(size_t r, size_t c) const;
    const std::string& Str(size_t r, size_t c) const;
};

/// One open connection of a back end. Used by one thread at a time (the pool sees to that).
class Connection {
public:
    virtual ~Connection() = default;
    virtual Rows Exec(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    virtual void Begin(bool write) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

/// A pool of connections to one database, with transactions retried on transient failures.
class Database {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;

    /// Runs `fn` in a transaction: committed when it returns, rolled back when it throws. A
    /// transient failure reruns `fn` from the start a few times, so `fn` must not have effects
    /// outside the database.
    void Write(const std::function<void(Connection&)>& fn) { Run(fn, true); }
    /// The same for reading: one consistent view of the data.
    void Read(const std::function<void(Connection&)>& fn) { Run(fn, false); }

    /// SQLite at `path` (created when missing), in WAL mode with a busy timeout.
    static std::unique_ptr<Database> OpenSqlite(const std::string& path, int connections);
    /// PostgreSQL at a connection address ("postgresql://user@host:port/db").
    static std::unique_ptr<Database> OpenPostgres(const std::string& url, int connections);

protected:
    virtual std::unique_ptr<Connection> Connect() = 0;
    void Run(const std::function<void(Connection&)>& fn, bool write);

private:
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> c);

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;

protected:
    int maxConnections_ = 4;
};

}  // namespace bw::server
