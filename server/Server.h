#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "game/online/APIReturn.h"
#include "server/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace bw::server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 3000;  // 0 picks a free port
    int threads = 16;
    /// The "Maker" header the game sends. It tells our client from a web page (which cannot set
    /// it), so requests that change something and carry it are refused without it. No secret.
    std::string clientKey = "boxwrightreferencecommunityclient01";
    /// Adds Secure to cookies; set it when a TLS proxy fronts the server.
    bool secureCookies = false;
    /// Loopback-only fault switch for the client's tests.
    bool testMode = false;
    /// Newest program versions reported to clients.
    KVBuilderVersion versions{1.46f, 1.46f, 1.46f, 1.46f};
    std::string messageOfTheDay;
    /// The social network's token check: GET this address with "access_token" added answers JSON
    /// {"id", "name", "email"} for a valid token (the shape of a Graph API "/me" reply). Empty:
    /// social sign-in is off.
    std::string socialCheckUrl;
    std::string socialProvider = "facebook";
    /// Where password-reset mails are written, one file each, for a mail agent to send.
    std::string mailDir;
    /// Public address of this service, for links in mails.
    std::string publicUrl = "http://127.0.0.1:3000";
    int64_t sessionSeconds = 30 * 86400;
    int64_t visitorSessionSeconds = 86400;
    int64_t linkCodeSeconds = 600;
    int signinFailuresPerAddress = 20;
    int signinFailuresPerAccount = 5;
    int64_t signinWindowSeconds = 900;
    /// The clock, in seconds; tests move it.
    std::function<int64_t()> now;
};

/// The community service over HTTP: the XML endpoints the game calls, the project web pages
/// and the downloads. Stateless apart from the store, so several may share one database.
class CommunityServer {
public:
    CommunityServer(Store& store, ServerConfig config);
    ~CommunityServer();

    /// Binds the address; false when it is taken. port() then tells the port.
    bool Bind();
    int port() const { return port_; }
    /// Serves until Stop(); blocks. Returns at once when Stop() came first.
    void Listen();
    /// Ends Listen(), from any thread, whether it is serving already or about to begin.
    void Stop();

private:
    struct Caller;
    struct Fault;
    void Routes();
    Caller Identify(const httplib::Request& req, httplib::Response& res, bool makeVisitor);
    int64_t Now() const;

    Store& store_;
    ServerConfig config_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::atomic<bool> stopAsked_{false}, listening_{false};
    std::mutex faultMutex_;
    std::unique_ptr<Fault> fault_;
};

}  // namespace bw::server
