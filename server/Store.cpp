/*
 * Keeps users, sign-ins, single-use tokens, projects, votes and views in SQL tables. Each
 * operation hands a callback to the database's Read or Write, runs its statements on the
 * connection it is given, and passes the result out through a captured variable. Migrate has to
 * run before the other operations, since it creates the tables they use. The upvotes, downvotes
 * and views columns of projects are stored copies of what the votes and views tables hold, so code
 * that changes those rows updates the counts in the same transaction, after LockProject.
 */
#include "server/Store.h"

#include <algorithm>

namespace bw::server {
namespace {

// Each step is applied once, in order, in one transaction with its version number. {PK} and
// {BLOB} stand for the back end's spelling of an ever-growing key and of bytes; everything else
// is the same SQL on both.
const char* const kMigrations[] = {
    R"(CREATE TABLE users (
        id {PK}, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL, password_hash TEXT NOT NULL,
        is_admin INTEGER NOT NULL DEFAULT 0, shares INTEGER NOT NULL DEFAULT 0,
        created_at BIGINT NOT NULL);
    CREATE TABLE identities (
        provider TEXT NOT NULL, uid TEXT NOT NULL,
        user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        PRIMARY KEY (provider, uid));
    CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY, user_id BIGINT NOT NULL, expires_at BIGINT NOT NULL);
    CREATE INDEX sessions_user ON sessions(user_id);
    CREATE TABLE projects (
        id {PK}, user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        title TEXT NOT NULL, description TEXT NOT NULL, device_model TEXT NOT NULL,
        device_type TEXT NOT NULL, version_number TEXT NOT NULL, game_version TEXT NOT NULL,
        file {BLOB} NOT NULL, picture {BLOB} NOT NULL, created_at BIGINT NOT NULL,
        upvotes INTEGER NOT NULL DEFAULT 0, downvotes INTEGER NOT NULL DEFAULT 0,
        views INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX projects_user ON projects(user_id);
    CREATE INDEX projects_votes ON projects(upvotes);
    CREATE TABLE votes (
        user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        project_id BIGINT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
        value INTEGER NOT NULL, PRIMARY KEY (user_id, project_id));
    CREATE INDEX votes_project ON votes(project_id);
    CREATE TABLE views (
        project_id BIGINT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
        session_key TEXT NOT NULL, PRIMARY KEY (project_id, session_key));
    CREATE TABLE link_codes (
        code_hash TEXT PRIMARY KEY,
        user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL);
    CREATE TABLE password_resets (
        token_hash TEXT PRIMARY KEY,
        user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL);
    CREATE TABLE signin_failures (key TEXT NOT NULL, at BIGINT NOT NULL);
    CREATE INDEX signin_failures_key ON signin_failures(key, at);)",
};

// Replaces each placeholder until none is left. The search restarts from the beginning every time,
// so a replacement must not contain its own placeholder, or the loop would not end.
std::string Dialected(std::string sql, Database::Dialect d) {
    const auto replace = [&](const std::string& from, const std::string& to) {
        for (size_t at; (at = sql.find(from)) != std::string::npos;)
            sql.replace(at, from.size(), to);
    };
    const bool pg = d == Database::Dialect::Postgres;
    // AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a new one.
    replace("{PK}", pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    replace("{BLOB}", pg ? "BYTEA" : "BLOB");
    return sql;
}

// Cuts a script at every semicolon, with no regard for quotes, so a migration cannot hold one
// inside a literal, a comment or a trigger body. Text after the last semicolon is dropped, so the
// final statement needs its own. "A; B;" gives "A" and " B".
std::vector<std::string> Statements(const std::string& script) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = script.find(';', start)) != std::string::npos; start = at + 1) {
        std::string s = script.substr(start, at - start);
        if (s.find_first_not_of(" \n\t") != std::string::npos) out.push_back(s);
    }
    return out;
}

// A LIKE pattern that matches `text` literally anywhere, whatever characters it holds.
std::string ContainsPattern(const std::string& text) {
    std::string p = "%";
    for (char c : text) {
        // The backslash works as an escape because Search names it in its ESCAPE clause. The text
        // 50%_a becomes %50\%\_a%, and an empty text becomes %%, which matches everything.
        if (c == '%' || c == '_' || c == '\\') p += '\\';
        p += c;
    }
    return p + "%";
}

// ReadProjects reads these by position, 0 to 13, so the two must change together. A query using
// them has to name projects p and users u, and to pass the viewer's id as $1. The last column is
// the viewer's vote, at most one row by the key of votes, or 0 when there is none.
constexpr const char* kProjectColumns =
    "p.id, p.user_id, u.name, p.title, p.description, p.device_model, p.device_type, "
    "p.version_number, "
    "p.game_version, p.created_at, p.upvotes, p.downvotes, p.views, "
    "COALESCE((SELECT v.value FROM votes v WHERE v.project_id = p.id AND v.user_id = $1), 0)";

// Reads the first row, so the caller checks that there is one. The positions follow the column
// list in UserById and UserByEmail.
UserRow ReadUser(const Rows& r) {
    UserRow u;
    u.id = r.Int(0, 0);
    u.email = r.Str(0, 1);
    u.name = r.Str(0, 2);
    u.passwordHash = r.Str(0, 3);
    u.admin = r.Int(0, 4) != 0;
    u.shares = r.Int(0, 5);
    return u;
}

}  // namespace

Store::Store(std::unique_ptr<Database> db) : db_(std::move(db)) {}

// Brings the schema up to date in a single write transaction, so a step that fails leaves no
// recorded version behind. A database that has recorded a step does not run it again: schema
// changes are appended to kMigrations as new steps, not edited into old ones.
void Store::Migrate() {
    const auto dialect = db_->dialect();
    db_->Write([&](Connection& c) {
        // Makes processes that start together take turns; the lock is released when the
        // transaction ends. It comes before the CREATE TABLE, which can itself collide when two
        // PostgreSQL sessions run it at once. On SQLite the write transaction already does this.
        if (dialect == Database::Dialect::Postgres) c.Exec("SELECT pg_advisory_xact_lock(724101)");
        c.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        // An empty table gives 0, so on a new database the loop starts at version 1, which is
        // kMigrations[0]. With one step, the next start finds have = 1 and want = 1 and runs
        // nothing.
        const int64_t have =
            c.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").Int(0, 0);
        const int64_t want = std::size(kMigrations);
        for (int64_t v = have + 1; v <= want; ++v) {
            for (const std::string& s : Statements(Dialected(kMigrations[v - 1], dialect)))
                c.Exec(s);
            c.Exec("INSERT INTO schema_migrations (version) VALUES ($1)", {v});
        }
    });
}

// Reads the table that Migrate creates, so Migrate must have run first.
int Store::SchemaVersion() {
    int v = 0;
    db_->Read([&](Connection& c) {
        v = int(c.Exec("SELECT MAX(version) FROM schema_migrations").Int(0, 0));
    });
    return v;
}

std::optional<UserRow> Store::UserById(int64_t id) {
    std::optional<UserRow> u;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec(
            "SELECT id, email, name, password_hash, is_admin, shares FROM users WHERE id = $1",
            {id});
        if (!r.empty()) u = ReadUser(r);
    });
    return u;
}

// The comparison respects upper and lower case, as does the UNIQUE constraint on the column, so
// two spellings of one address count as different users.
std::optional<UserRow> Store::UserByEmail(const std::string& email) {
    std::optional<UserRow> u;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec(
            "SELECT id, email, name, password_hash, is_admin, shares FROM users WHERE email = $1",
            {email});
        if (!r.empty()) u = ReadUser(r);
    });
    return u;
}

std::optional<int64_t> Store::CreateUser(const std::string& name, const std::string& email,
                                         const std::string& passwordHash, bool admin) {
    std::optional<int64_t> id;
    db_->Write([&](Connection& c) {
        // Cleared first, so that if the callback runs more than once, an id from an earlier run
        // cannot outlive a run that inserts nothing.
        id.reset();
        // The insert itself tests whether the address is free: on a conflict it returns no row and
        // id stays empty. A separate lookup beforehand would leave a gap in which another request
        // could take the address.
        Rows r = c.Exec(
            "INSERT INTO users (email, name, password_hash, is_admin, created_at) VALUES ($1, $2, "
            "$3, $4, $5) "
            "ON CONFLICT (email) DO NOTHING RETURNING id",
            {email, name, passwordHash, int64_t(admin), int64_t(time(nullptr))});
        if (!r.empty()) id = r.Int(0, 0);
    });
    return id;
}

bool Store::UpdateUser(int64_t id, const std::string& name, const std::string& email) {
    bool ok = false;
    db_->Write([&](Connection& c) {
        // Leaves out the user's own row, so that changing just the name does not count as a clash.
        // An id that does not exist passes this test too, and the update then changes no row.
        Rows other = c.Exec("SELECT id FROM users WHERE email = $1 AND id <> $2", {email, id});
        ok = other.empty();
        if (ok) c.Exec("UPDATE users SET name = $1, email = $2 WHERE id = $3", {name, email, id});
    });
    return ok;
}

void Store::SetPassword(int64_t id, const std::string& passwordHash) {
    // One transaction for both statements, so there is no moment when the new password is stored
    // and the old sessions still work.
    db_->Write([&](Connection& c) {
        c.Exec("UPDATE users SET password_hash = $1 WHERE id = $2", {passwordHash, id});
        c.Exec("DELETE FROM sessions WHERE user_id = $1",
               {id});  // a new password ends every sign-in
    });
}

// Deletes the user and, through the cascades, their identities, projects, votes, link codes and
// resets, then corrects the vote counts of the projects they had voted on. Returns false and
// changes nothing for an unknown id.
bool Store::DeleteUser(int64_t id) {
    bool found = false;
    db_->Write([&](Connection& c) {
        found = !c.Exec("SELECT id FROM users WHERE id = $1", {id}).empty();
        if (!found) return;
        // Votes of the leaving user no longer count on the projects they voted on.
        Rows voted = c.Exec("SELECT project_id FROM votes WHERE user_id = $1", {id});
        // The sessions table has no foreign key to users, as visitors' sessions carry user 0, so
        // no cascade clears these.
        c.Exec("DELETE FROM sessions WHERE user_id = $1", {id});
        c.Exec("DELETE FROM users WHERE id = $1", {id});
        for (size_t i = 0; i < voted.size(); ++i) {
            // The result is not needed: if the project was the user's own, the cascade has removed
            // it and the update matches no row. For a project with votes 1, 1 and 2, when a user
            // who voted 1 leaves, the recount gives one up and one down.
            LockProject(c, voted.Int(i, 0));
            c.Exec(
                "UPDATE projects SET upvotes = (SELECT COUNT(*) FROM votes WHERE project_id = $1 "
                "AND value = 1), "
                "downvotes = (SELECT COUNT(*) FROM votes WHERE project_id = $1 AND value = 2) "
                "WHERE id = $1",
                {voted.Int(i, 0)});
        }
    });
    return found;
}

void Store::AddShare(int64_t userId) {
    db_->Write([&](Connection& c) {
        // The addition is done in SQL, so two shares at the same time both count.
        c.Exec("UPDATE users SET shares = shares + 1 WHERE id = $1", {userId});
    });
}

UserStats Store::Stats(int64_t userId) {
    UserStats s;
    db_->Read([&](Connection& c) {
        // SUM over no rows is NULL, so COALESCE gives a user without projects 0 for both sums.
        Rows r = c.Exec(
            "SELECT COUNT(*), COALESCE(SUM(views), 0), COALESCE(SUM(upvotes), 0) FROM projects "
            "WHERE user_id = $1",
            {userId});
        s.projects = r.Int(0, 0);
        s.downloads = r.Int(0, 1);
        s.upvotesGot = r.Int(0, 2);
        s.votesGiven = c.Exec("SELECT COUNT(*) FROM votes WHERE user_id = $1", {userId}).Int(0, 0);
        Rows u = c.Exec("SELECT shares FROM users WHERE id = $1", {userId});
        s.shares = u.empty() ? 0 : u.Int(0, 0);
    });
    return s;
}

// Finds the identity's user, or links the identity to the account with the same address, or
// creates an account. A matching address is enough to attach the identity to an existing account,
// so callers must pass an address only when the provider has verified it.
int64_t Store::UserForIdentity(const std::string& provider, const std::string& uid,
                               const std::string& name, const std::string& email) {
    int64_t id = 0;
    db_->Write([&](Connection& c) {
        // The identity is looked up before the address, so someone who later changes their name or
        // address at the provider still reaches the same account, and the stored values stay as
        // they were.
        Rows r = c.Exec("SELECT user_id FROM identities WHERE provider = $1 AND uid = $2",
                        {provider, uid});
        if (!r.empty()) {
            id = r.Int(0, 0);
            return;
        }
        // A verified address of an existing account links to it; otherwise a new account, whose
        // address is a placeholder unique to the identity when the provider gave none.
        const std::string address = email.empty() ? provider + ":" + uid : email;
        Rows u = c.Exec("SELECT id FROM users WHERE email = $1", {address});
        if (!u.empty()) {
            id = u.Int(0, 0);
        } else {
            // A failed insert throws, so there is a returned row to read here.
            id =
                c.Exec(
                     "INSERT INTO users (email, name, password_hash, created_at) VALUES ($1, $2, "
                     "'', $3) "
                     "RETURNING id",
                     {address, name.empty() ? std::string("Player") : name, int64_t(time(nullptr))})
                    .Int(0, 0);
        }
        // In the same transaction as the new user, so an account made here does not exist without
        // its identity.
        c.Exec("INSERT INTO identities (provider, uid, user_id) VALUES ($1, $2, $3)",
               {provider, uid, id});
    });
    return id;
}

void Store::CreateSession(const std::string& tokenHash, int64_t userId, int64_t expiresAt) {
    db_->Write([&](Connection& c) {
        c.Exec("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES ($1, $2, $3)",
               {tokenHash, userId, expiresAt});
    });
}

// A session is over in the very second of expires_at: with expires_at 100 it is found at 99 but
// not at 100. Callers must test whether there is a value, not whether it is nonzero, since 0 means
// a visitor.
std::optional<int64_t> Store::SessionUser(const std::string& tokenHash, int64_t now) {
    std::optional<int64_t> user;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec("SELECT user_id FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                        {tokenHash, now});
        if (!r.empty()) user = r.Int(0, 0);
    });
    return user;
}

void Store::DeleteSession(const std::string& tokenHash) {
    db_->Write([&](Connection& c) {
        c.Exec("DELETE FROM sessions WHERE token_hash = $1", {tokenHash});
        // Also sweeps out the expired sessions of all users. SessionUser ignores such rows but
        // does not remove them.
        c.Exec("DELETE FROM sessions WHERE expires_at < $1", {int64_t(time(nullptr))});
    });
}

void Store::CreateLinkCode(const std::string& codeHash, int64_t userId, int64_t expiresAt) {
    db_->Write([&](Connection& c) {
        // Removes an equal hash first, as the insert would otherwise break the primary key, and
        // clears expired codes on the way. A user's other codes stay valid, unlike in CreateReset.
        c.Exec("DELETE FROM link_codes WHERE code_hash = $1 OR expires_at < $2",
               {codeHash, int64_t(time(nullptr))});
        c.Exec("INSERT INTO link_codes (code_hash, user_id, expires_at) VALUES ($1, $2, $3)",
               {codeHash, userId, expiresAt});
    });
}

std::optional<int64_t> Store::TakeLinkCode(const std::string& codeHash, int64_t now) {
    return TakeOnce("link_codes", "code_hash", codeHash, now);
}

void Store::CreateReset(const std::string& tokenHash, int64_t userId, int64_t expiresAt) {
    db_->Write([&](Connection& c) {
        // Deletes the user's earlier resets, so just the newest token works.
        c.Exec("DELETE FROM password_resets WHERE user_id = $1 OR expires_at < $2",
               {userId, int64_t(time(nullptr))});
        c.Exec("INSERT INTO password_resets (token_hash, user_id, expires_at) VALUES ($1, $2, $3)",
               {tokenHash, userId, expiresAt});
    });
}

std::optional<int64_t> Store::TakeReset(const std::string& tokenHash, int64_t now) {
    return TakeOnce("password_resets", "token_hash", tokenHash, now);
}

// Table and column names cannot be bound as parameters, so they are joined into the SQL and must
// be literals from this code. The hash is bound.
std::optional<int64_t> Store::TakeOnce(const char* table, const char* key, const std::string& hash,
                                       int64_t now) {
    std::optional<int64_t> user;
    db_->Write([&](Connection& c) {
        user.reset();
        // Deleted as it is read: two requests with one code cannot both get its user.
        Rows r = c.Exec(std::string("DELETE FROM ") + table + " WHERE " + key +
                            " = $1 RETURNING user_id, expires_at",
                        {hash});
        // An expired token is deleted as well but yields no user; one whose expiry equals now
        // counts as expired.
        if (!r.empty() && r.Int(0, 1) > now) user = r.Int(0, 0);
    });
    return user;
}

void Store::AddFailure(const std::string& key, int64_t now) {
    db_->Write([&](Connection& c) {
        // Trims old entries of this key alone. With now = 100000, rows before 13600 go and one at
        // 13600 stays. CountFailures therefore sees an incomplete count if asked about a time
        // before that limit.
        c.Exec("DELETE FROM signin_failures WHERE key = $1 AND at < $2", {key, now - 86400});
        c.Exec("INSERT INTO signin_failures (key, at) VALUES ($1, $2)", {key, now});
    });
}

// Counts entries from since onwards, including one at exactly that time. The index on (key, at)
// serves this query.
int64_t Store::CountFailures(const std::string& key, int64_t since) {
    int64_t n = 0;
    db_->Read([&](Connection& c) {
        n = c.Exec("SELECT COUNT(*) FROM signin_failures WHERE key = $1 AND at >= $2", {key, since})
                .Int(0, 0);
    });
    return n;
}

void Store::ClearFailures(const std::string& key) {
    db_->Write([&](Connection& c) { c.Exec("DELETE FROM signin_failures WHERE key = $1", {key}); });
}

// Stores the project and returns its new id. The counts start at 0 by the column defaults, and a
// userId without a user breaks the foreign key and throws.
int64_t Store::CreateProject(const NewProject& p, int64_t now) {
    int64_t id = 0;
    db_->Write([&](Connection& c) {
        id = c.Exec(
                  "INSERT INTO projects (user_id, title, description, device_model, device_type, "
                  "version_number, "
                  "game_version, file, picture, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, "
                  "$8, $9, $10) "
                  "RETURNING id",
                  {p.userId, p.title, p.description, p.deviceModel, p.deviceType, p.versionNumber,
                   p.gameVersion, Param::Blob(p.file), Param::Blob(p.picture), now})
                 .Int(0, 0);
    });
    return id;
}

// Turns rows selected with kProjectColumns into structs. The file and picture are not among those
// columns, so lists do not load their bytes; ProjectFile and ProjectPicture fetch them one at a
// time.
std::vector<ProjectRow> Store::ReadProjects(const Rows& r) {
    std::vector<ProjectRow> out;
    out.reserve(r.size());
    for (size_t i = 0; i < r.size(); ++i) {
        ProjectRow p;
        p.id = r.Int(i, 0);
        p.userId = r.Int(i, 1);
        p.author = r.Str(i, 2);
        p.title = r.Str(i, 3);
        p.description = r.Str(i, 4);
        p.deviceModel = r.Str(i, 5);
        p.deviceType = r.Str(i, 6);
        p.versionNumber = r.Str(i, 7);
        p.gameVersion = r.Str(i, 8);
        p.createdAt = r.Int(i, 9);
        p.upvotes = r.Int(i, 10);
        p.downvotes = r.Int(i, 11);
        p.views = r.Int(i, 12);
        p.ourVote = int(r.Int(i, 13));
        out.push_back(std::move(p));
    }
    return out;
}

// The viewer affects ourVote alone, not which project is found. A viewerId that has no votes, such
// as 0, gives ourVote 0.
std::optional<ProjectRow> Store::Project(int64_t id, int64_t viewerId) {
    std::optional<ProjectRow> p;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec(std::string("SELECT ") + kProjectColumns +
                            " FROM projects p JOIN users u ON u.id = p.user_id WHERE p.id = $2",
                        {viewerId, id});
        auto rows = ReadProjects(r);
        if (!rows.empty()) p = std::move(rows[0]);
    });
    return p;
}

std::vector<ProjectRow> Store::Search(const std::string& text, bool byVotes, int64_t offset,
                                      int64_t limit, int64_t viewerId, int64_t& total) {
    std::vector<ProjectRow> out;
    // Builds the condition around a parameter name, because the pattern is $1 in the count but $2
    // in the page query, where $1 is the viewer. The outer parentheses hold the OR together if
    // more conditions are added.
    const auto match = [](const char* param) {
        return std::string("(LOWER(p.title) LIKE LOWER(") + param +
               ") ESCAPE '\\' OR LOWER(p.description) LIKE LOWER(" + param + ") ESCAPE '\\')";
    };
    // Ids grow, so ordering by id puts the newest first. It also settles ties between scores, for
    // example 5 - 3 and 2 - 0, so that equal projects keep their order from page to page.
    const std::string order =
        byVotes ? " ORDER BY (p.upvotes - p.downvotes) DESC, p.id DESC" : " ORDER BY p.id DESC";
    db_->Read([&](Connection& c) {
        const std::string pattern = ContainsPattern(text);
        // Counted without LIMIT, so total covers all pages: offset 20 with limit 10 returns
        // matches 21 to 30 while total may be 45.
        total = c.Exec("SELECT COUNT(*) FROM projects p WHERE " + match("$1"), {pattern}).Int(0, 0);
        Rows r = c.Exec(std::string("SELECT ") + kProjectColumns +
                            " FROM projects p JOIN users u ON u.id = p.user_id WHERE " +
                            match("$2") + order + " LIMIT $3 OFFSET $4",
                        {viewerId, pattern, limit, offset});
        out = ReadProjects(r);
    });
    return out;
}

std::vector<ProjectRow> Store::ProjectsOf(int64_t userId) {
    std::vector<ProjectRow> out;
    db_->Read([&](Connection& c) {
        // $1 serves twice, as the owner to filter by and as the viewer inside kProjectColumns, so
        // ourVote is the owner's own vote.
        out = ReadProjects(
            c.Exec(std::string("SELECT ") + kProjectColumns +
                       " FROM projects p JOIN users u ON u.id = p.user_id WHERE p.user_id = $1 "
                       "ORDER BY p.id DESC",
                   {userId}));
    });
    return out;
}

std::optional<std::string> Store::ProjectFile(int64_t id) {
    std::optional<std::string> f;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec("SELECT file FROM projects WHERE id = $1", {id});
        if (!r.empty()) f = r.Str(0, 0);
    });
    return f;
}

std::optional<std::string> Store::ProjectPicture(int64_t id) {
    std::optional<std::string> f;
    db_->Read([&](Connection& c) {
        Rows r = c.Exec("SELECT picture FROM projects WHERE id = $1", {id});
        if (!r.empty()) f = r.Str(0, 0);
    });
    return f;
}

bool Store::DeleteProject(int64_t id) {
    bool found = false;
    db_->Write([&](Connection& c) {
        // RETURNING yields a row if the project existed. Its votes and views go by cascade.
        found = !c.Exec("DELETE FROM projects WHERE id = $1 RETURNING id", {id}).empty();
    });
    return found;
}

void Store::AddView(int64_t projectId, const std::string& sessionKey) {
    // Most views are repeats of the same session: a read tells, and only a first view writes.
    bool seen = false;
    db_->Read([&](Connection& c) {
        seen = !c.Exec("SELECT 1 FROM views WHERE project_id = $1 AND session_key = $2",
                       {projectId, sessionKey})
                    .empty();
    });
    if (seen) return;
    db_->Write([&](Connection& c) {
        // The project may be unknown or already deleted. Without this test the insert would break
        // the foreign key and throw.
        if (!LockProject(c, projectId)) return;
        // Two requests of one session can both get past the read above. The primary key lets one
        // of them insert, and the count rises just for the request that got a row back.
        Rows added = c.Exec(
            "INSERT INTO views (project_id, session_key) VALUES ($1, $2) ON CONFLICT DO NOTHING "
            "RETURNING project_id",
            {projectId, sessionKey});
        if (!added.empty())
            c.Exec("UPDATE projects SET views = views + 1 WHERE id = $1", {projectId});
    });
}

bool Store::LockProject(Connection& c, int64_t projectId) {
    // SQLite has one writer at a time already; PostgreSQL takes the project's row lock, so
    // concurrent changes to one project's counts run one after the other.
    const char* sql = db_->dialect() == Database::Dialect::Postgres
                          ? "SELECT id FROM projects WHERE id = $1 FOR UPDATE"
                          : "SELECT id FROM projects WHERE id = $1";
    return !c.Exec(sql, {projectId}).empty();
}

// Records or replaces the user's vote and recounts the project. The recount knows the values 1 and
// 2; any other value would be stored but counted on neither side.
bool Store::Vote(int64_t projectId, int64_t userId, int value) {
    bool found = false;
    db_->Write([&](Connection& c) {
        // Locked before the vote is written, so that a concurrent vote on the same project waits
        // and its recount includes this one.
        found = LockProject(c, projectId);
        if (!found) return;
        // The key allows one vote per user and project, so a new vote overwrites the old. If the
        // sole voter goes from 1 to 2, the recount turns 1 up and 0 down into 0 up and 1 down.
        c.Exec(
            "INSERT INTO votes (user_id, project_id, value) VALUES ($1, $2, $3) "
            "ON CONFLICT (user_id, project_id) DO UPDATE SET value = excluded.value",
            {userId, projectId, int64_t(value)});
        // Counted from the votes themselves, so a repeated or concurrent vote can never count
        // twice.
        c.Exec(
            "UPDATE projects SET upvotes = (SELECT COUNT(*) FROM votes WHERE project_id = $1 AND "
            "value = 1), "
            "downvotes = (SELECT COUNT(*) FROM votes WHERE project_id = $1 AND value = 2) WHERE id "
            "= $1",
            {projectId});
    });
    return found;
}

}  // namespace bw::server
