#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace bw::server {

struct UserRow {
    int64_t id = 0;
    std::string email;
    std::string name;
    std::string passwordHash;  // empty for accounts made by social sign-in
    bool admin = false;
    int64_t shares = 0;
};

struct ProjectRow {
    int64_t id = 0;
    int64_t userId = 0;
    std::string author;
    std::string title;
    std::string description;
    std::string deviceModel;
    std::string deviceType;
    std::string versionNumber;
    std::string gameVersion;
    int64_t createdAt = 0;
    int64_t upvotes = 0;
    int64_t downvotes = 0;
    int64_t views = 0;
    int ourVote = 0;  // the asking user's vote: 0 none, 1 up, 2 down
};

struct NewProject {
    int64_t userId = 0;
    std::string title, description, deviceModel, deviceType, versionNumber, gameVersion;
    std::string file, picture;  // bytes
};

struct UserStats {
    int64_t projects = 0;
    int64_t downloads = 0;   // views of all the user's projects
    int64_t upvotesGot = 0;  // up votes on the user's projects
    int64_t votesGiven = 0;
    int64_t shares = 0;
};

/// Everything the community keeps, behind one interface over either back end: the same schema,
/// the same migrations, the same statements. Tokens and codes are kept only as hashes.
class Store {
public:
    explicit Store(std::unique_ptr<Database> db);
    Database& db() { return *db_; }

    /// Brings the schema up to the newest version; safe to run on every start and from several
    /// processes at once.
    void Migrate();
    int SchemaVersion();

    // Users
    std::optional<UserRow> UserById(int64_t id);
    std::optional<UserRow> UserByEmail(const std::string& email);
    /// The new user's id, or none when the e-mail is taken.
    std::optional<int64_t> CreateUser(const std::string& name, const std::string& email,
                                      const std::string& passwordHash, bool admin);
    /// False when the e-mail belongs to another user.
    bool UpdateUser(int64_t id, const std::string& name, const std::string& email);
    void SetPassword(int64_t id, const std::string& passwordHash);
    bool DeleteUser(int64_t id);
    void AddShare(int64_t userId);
    UserStats Stats(int64_t userId);
    /// The user of a social identity, made on first sign-in.
    int64_t UserForIdentity(const std::string& provider, const std::string& uid,
                            const std::string& name, const std::string& email);

    // Sessions (by hash of the token); user 0 is a visitor who has not signed in.
    void CreateSession(const std::string& tokenHash, int64_t userId, int64_t expiresAt);
    /// The session's user (0 for a visitor), or none when unknown or expired.
    std::optional<int64_t> SessionUser(const std::string& tokenHash, int64_t now);
    void DeleteSession(const std::string& tokenHash);

    // Link codes: single use, expiring.
    void CreateLinkCode(const std::string& codeHash, int64_t userId, int64_t expiresAt);
    /// The code's user, and the code is gone; none when unknown, used or expired.
    std::optional<int64_t> TakeLinkCode(const std::string& codeHash, int64_t now);

    // Password resets, the same way.
    void CreateReset(const std::string& tokenHash, int64_t userId, int64_t expiresAt);
    std::optional<int64_t> TakeReset(const std::string& tokenHash, int64_t now);

    // Sign-in failures for the rate limit.
    void AddFailure(const std::string& key, int64_t now);
    int64_t CountFailures(const std::string& key, int64_t since);
    void ClearFailures(const std::string& key);

    // Projects
    int64_t CreateProject(const NewProject& p, int64_t now);
    std::optional<ProjectRow> Project(int64_t id, int64_t viewerId);
    /// Title and description matching `text` (case-insensitive, as typed: no wildcards), newest
    /// first or most voted first; `total` is the count of all matches.
    std::vector<ProjectRow> Search(const std::string& text, bool byVotes, int64_t offset,
                                   int64_t limit, int64_t viewerId, int64_t& total);
    std::vector<ProjectRow> ProjectsOf(int64_t userId);
    std::optional<std::string> ProjectFile(int64_t id);
    std::optional<std::string> ProjectPicture(int64_t id);
    bool DeleteProject(int64_t id);
    /// Counts a view once per session key; the project's view count after it.
    void AddView(int64_t projectId, const std::string& sessionKey);
    /// Sets the user's vote (1 up, 2 down); false for an unknown project.
    bool Vote(int64_t projectId, int64_t userId, int value);

private:
    std::vector<ProjectRow> ReadProjects(const Rows& rows);
    /// Locks a project's row for the rest of the transaction; false when there is none.
    bool LockProject(Connection& c, int64_t projectId);
    /// The user of a single-use token of `table` (a name of ours, never outside input), deleting
    /// it.
    std::optional<int64_t> TakeOnce(const char* table, const char* key, const std::string& hash,
                                    int64_t now);
    std::unique_ptr<Database> db_;
};

}  // namespace bw::server
