/*
 * Implements the pool's back end for PostgreSQL on libpqxx. Exec turns parameters into text, runs
 * the statement in the open transaction and copies the result into Rows. Begin sets txn_, and
 * Commit and Rollback clear it. SQL errors and lost connections become DbError, whose transient
 * flag tells Database::Run whether another attempt makes sense.
 */
#include <pqxx/pqxx>

#include "server/Database.h"

namespace bw::server {
namespace {

constexpr pqxx::oid kByteaOid = 17;

// In both cases the server gave up the transaction over a conflict with another one, so a rerun
// can succeed. Other states, such as a unique violation (23505), would fail the same way again.
bool IsTransient(const pqxx::sql_error& e) {
    const std::string& state = e.sqlstate();
    return state == "40001" || state == "40P01";  // serialisation failure, deadlock
}

class PostgresConnection : public Connection {
public:
    explicit PostgresConnection(const std::string& url) try : conn_(url) {
    } catch (const std::exception& e) {
        throw DbError(std::string("cannot connect to PostgreSQL: ") + e.what(), false);
    }

    Rows Exec(const std::string& sql, const std::vector<Param>& params) override {
        std::vector<std::string> values;
        values.reserve(params.size());
        for (const Param& p : params) {
            if (p.kind == Param::Kind::Int)
                values.push_back(std::to_string(p.i));
            else if (p.kind == Param::Kind::Text)
                values.push_back(p.s);
            else
                values.push_back(Hex(p.s));  // bytea's text input form
        }
        try {
            // Without an open transaction the statement runs by itself and takes effect at once.
            pqxx::result r =
                txn_ ? txn_->exec_params(sql, pqxx::prepare::make_dynamic_params(values))
                     : pqxx::nontransaction(conn_).exec_params(
                           sql, pqxx::prepare::make_dynamic_params(values));
            Rows out;
            out.rows.reserve(r.size());
            for (const auto& row : r) {
                auto& cells = out.rows.emplace_back();
                for (const auto& f : row) {
                    // NULL becomes an empty optional and so stays apart from an empty string.
                    if (f.is_null())
                        cells.emplace_back();
                    else if (f.type() == kByteaOid)
                        cells.emplace_back(pqxx::binarystring(f).str());
                    else
                        cells.emplace_back(std::string(f.c_str(), f.size()));
                }
            }
            return out;
        } catch (const pqxx::sql_error& e) {
            throw DbError(std::string("postgresql: ") + e.what(), IsTransient(e));
        } catch (const pqxx::broken_connection& e) {
            throw DbError(std::string("postgresql: ") + e.what(), true);
        }
    }

    void Begin(bool write) override {
        try {
            // Read committed: a write that recounts locks the row it recounts first (see
            // Store::LockProject), so each statement after the lock sees every committed change.
            (void)write;
            // libpqxx allows one transaction on a connection at a time, so txn_ must be null by
            // now.
            txn_ = std::make_unique<pqxx::work>(conn_);
        } catch (const pqxx::broken_connection& e) {
            txn_.reset();
            throw DbError(std::string("postgresql: ") + e.what(), true);
        }
    }
    void Commit() override {
        try {
            txn_->commit();
            txn_.reset();
        } catch (const pqxx::sql_error& e) {
            // Cleared before throwing, so the Rollback that Run calls next has nothing to abort
            // and only checks the connection.
            txn_.reset();
            throw DbError(std::string("postgresql: ") + e.what(), IsTransient(e));
        } catch (const pqxx::broken_connection& e) {
            txn_.reset();
            throw DbError(std::string("postgresql: ") + e.what(), true);
        }
    }
    void Rollback() override {
        if (txn_) txn_->abort();
        txn_.reset();
        // Throwing here makes Run drop the connection instead of returning it to the pool.
        if (!conn_.is_open()) throw DbError("postgresql: connection lost", true);
    }

private:
    // The bytes 01 AB become \x01ab.
    static std::string Hex(const std::string& bytes) {
        static const char* digits = "0123456789abcdef";
        std::string out = "\\x";
        out.reserve(2 + bytes.size() * 2);
        for (unsigned char c : bytes) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out;
    }

    pqxx::connection conn_;
    // Declared after conn_, so it is destroyed first, while its connection still exists.
    std::unique_ptr<pqxx::work> txn_;
};

class PostgresDatabase : public Database {
public:
    PostgresDatabase(std::string url, int connections) : url_(std::move(url)) {
        maxConnections_ = connections;
    }
    Dialect dialect() const override { return Dialect::Postgres; }

protected:
    std::unique_ptr<Connection> Connect() override {
        return std::make_unique<PostgresConnection>(url_);
    }

private:
    std::string url_;
};

}  // namespace

std::unique_ptr<Database> Database::OpenPostgres(const std::string& url, int connections) {
    auto db = std::make_unique<PostgresDatabase>(url, connections);
    // An empty transaction opens the first connection now, so a wrong address fails at start; the
    // connection then waits in the pool.
    db->Read([](Connection&) {});
    return db;
}

}  // namespace bw::server
