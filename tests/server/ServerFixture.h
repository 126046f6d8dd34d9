#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/online/APIReturn.h"
#include "server/Server.h"
#include "server/Store.h"
#include "tests/support/TempDir.h"

namespace bw::test {

/// A PostgreSQL cluster of this test process, in a temporary folder on a free loopback port,
/// started on first use and stopped at exit. As root it runs as "nobody" (PostgreSQL refuses
/// root). Unavailable, with the reason, when the server packages are missing.
class PgCluster {
public:
    static PgCluster& Shared();
    bool ok() const { return skipReason.empty(); }
    /// A new, empty database; its connection address.
    std::string NewDatabase();
    std::string skipReason;
    ~PgCluster();

private:
    PgCluster();
    std::string dir_;
    int port_ = 0;
    int next_ = 0;
    bool started_ = false;
};

/// A free TCP port on 127.0.0.1 at the moment of asking.
int FreePort();

/// Every log line while it lives, from any thread.
class ThreadLogCapture {
public:
    ThreadLogCapture();
    ~ThreadLogCapture();
    std::vector<std::string> Lines();

private:
    int id_;
    std::mutex m_;
    std::vector<std::string> lines_;
};

/// One finished exchange, as the game's client sees it.
struct Exchange {
    int status = 0;  // 0: no connection
    std::string body;
    std::string setCookie;  // empty when the reply had none
    std::string contentType;
    APIReturn reply;  // parsed when the status is a success
    bool parsed = false;
    std::vector<std::string> errors;  // the "errors" children of the body
};

/// Talks to the service exactly as the game does: the cookie is the Set-Cookie value as received
/// and goes back verbatim; "Maker" only on the requests that carry it; POST forms without cookie.
class GameClient {
public:
    GameClient(int port, std::string clientKey);
    std::string cookie = "unset";

    Exchange GET(const std::string& path);
    Exchange GETSecure(const std::string& path);
    Exchange POST(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& fields);
    Exchange PatchForm(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& fields);
    Exchange DeleteMethod(const std::string& path);
    /// Publishes like the game: its odd headers, Base64 fields, the picture wrapped at 76.
    Exchange PostCreateProject(const std::string& title, const std::string& desc,
                               const std::string& file, const std::string& picture,
                               const std::string& gameVersion = "1.46");
    /// A raw URL-encoded POST with the cookie, for the checks of publishing.
    Exchange PostFields(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& fields,
                        bool withCookie);

    // The higher steps of the account pages.
    Exchange SignUp(const std::string& name, const std::string& email, const std::string& password);
    Exchange SignIn(const std::string& email, const std::string& password);

private:
    Exchange Finish(const void* result);
    int port_;
    std::string key_;
};

/// A valid project file and picture, made with the game's own encoders.
std::string SampleProjectFile();
std::string SamplePng(int w = 64, int h = 48);

enum class Backend { Sqlite, Postgres };

/// A running service on 127.0.0.1 over a fresh database of the chosen back end.
class ServiceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Restarts the service with another configuration on the same database.
    void Start(server::ServerConfig config);
    void Stop();
    GameClient Client() { return GameClient(port, config.clientKey); }
    /// A signed-in client of a new account.
    GameClient NewUser(const std::string& name);
    /// Publishes a sample project as `c`; its id.
    int Publish(GameClient& c, const std::string& title, const std::string& desc = "A machine.");

    server::ServerConfig config;
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::CommunityServer> service;
    std::thread thread;
    int port = 0;
    std::atomic<int64_t> clock{1'800'000'000};
    std::unique_ptr<TempDir> dir;
    std::string databaseUrl;
    int users = 0;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace bw::test
