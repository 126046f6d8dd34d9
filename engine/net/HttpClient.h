#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bw {

/// One HTTP request: method, absolute http:// or https:// address, headers and body.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The reply body is refused past this many bytes (0: no cap).
    size_t maxBytes = 0;
};

/// A finished exchange. `error` is empty on success; otherwise "<status> <reason>" for an HTTP
/// error status ("401 Unauthorized") or a transport failure's text, which names "Cannot connect
/// to destination host" when the server could not be reached.
struct HttpResult {
    int status = 0;  ///< 0 when no reply arrived
    std::string error;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// True when the server never answered (no connection, timeout, cap exceeded).
    bool transportFailed = false;
};

/// Bytes moved so far of a request in flight, for progress rows.
struct HttpProgress {
    uint64_t id = 0;
    std::string method, url;
    int64_t sent = 0, toSend = 0, received = 0, toReceive = 0;
};

/// Asynchronous HTTP over libcurl's multi interface. Nothing blocks: `Poll` moves every transfer
/// as far as the sockets allow and runs the completions of the finished ones on the caller's
/// thread, one at a time, in the order the replies finished. Only http and https are spoken,
/// certificates are checked, redirects are not followed.
class HttpClient {
public:
    using Done = std::function<void(HttpResult)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request; `done` runs from a later `Poll`. An address that is not http:// or
    /// https:// fails in that `Poll` without touching the network. Returns the request's id.
    uint64_t Start(HttpRequest request, Done done);
    /// Advances the transfers without waiting; runs the completions of those that finished.
    void Poll();
    /// Waits at most `ms` milliseconds for socket activity (for scripts and tests that wait for
    /// replies between frames), then polls.
    void Wait(int ms);
    size_t InFlight() const;
    std::vector<HttpProgress> Progress() const;
    /// Seconds allowed to connect, and for the whole exchange.
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 120;

    /// The standard reason phrase of an HTTP status ("Unauthorized" for 401).
    static const char* ReasonPhrase(int status);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bw
