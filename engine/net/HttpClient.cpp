/*
 * Runs HTTP requests over one libcurl multi handle, driven by the caller. Start gives each request
 * a heap-allocated Transfer that owns everything libcurl points into, then files it in transfers,
 * or in refused when the address has the wrong scheme. Poll lets libcurl call the body, header and
 * progress callbacks, which fill that Transfer; Finish then turns the outcome into a result.
 * Handles are freed before the completions run, so a completion can call Start again. Wait is Poll
 * preceded by a bounded sleep.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace bw {

namespace {

// Shared by all clients in the process, so that libcurl's global set-up runs once however many are
// created.
std::once_flag gCurlInit;

bool HasWebScheme(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::strlen(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Header lines arrive with their CR LF still attached, so the end loses line breaks as well as
// blanks, while the front loses only blanks. A string of blanks becomes empty.
std::string Trim(std::string s) {
    while (!s.empty() &&
           (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        Done done;
        HttpResult result;
        bool overCap = false;
        curl_off_t sent = 0, toSend = 0, received = 0, toReceive = 0;
    };

    CURLM* multi = nullptr;
    // Ids count up from 1 and order the map, so Progress lists requests in the order they were
    // started.
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    // Requests refused before reaching the network finish at the next poll, like any other.
    std::vector<std::unique_ptr<Transfer>> refused;

    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * n;
        // The cap is tested before appending, so the body never grows past it. With maxBytes 1000
        // and 900 bytes held, 100 more are accepted but 200 more abort. libcurl decodes
        // compression before this callback, so decoded bytes are what count.
        if (t->request.maxBytes && t->result.body.size() + len > t->request.maxBytes) {
            // An aborted write reaches Finish as CURLE_WRITE_ERROR; this flag lets it name the cap
            // as the cause.
            t->overCap = true;
            return 0;  // aborts the transfer
        }
        t->result.body.append(data, len);
        return len;
    }

    static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * n;
        std::string line(data, len);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after an interim 100 Continue): the headers start over.
            t->result.headers.clear();
            return len;
        }
        auto colon = line.find(':');
        // The blank line that ends the headers has no colon and is skipped, but its length must
        // still be returned, or libcurl would treat it as a failed write.
        if (colon != std::string::npos && colon > 0)
            t->result.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        return len;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow) {
        auto* t = static_cast<Transfer*>(user);
        t->toReceive = dlTotal;
        t->received = dlNow;
        t->toSend = ulTotal;
        t->sent = ulNow;
        // Any other value would make libcurl abort the transfer.
        return 0;
    }

    void Finish(Transfer& t, CURLcode code) {
        HttpResult& r = t.result;
        long status = 0;
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        if (code != CURLE_OK) {
            r.transportFailed = true;
            // A status line may already have arrived, as when a 200 reply runs over the cap; it is
            // cleared so that 0 marks each transport failure. Headers and body received so far
            // stay in the result.
            r.status = 0;
            switch (code) {
                case CURLE_COULDNT_CONNECT:
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_RESOLVE_PROXY:
                case CURLE_OPERATION_TIMEDOUT:
                case CURLE_SEND_ERROR:
                case CURLE_RECV_ERROR:
                case CURLE_GOT_NOTHING:
                    r.error = std::string("Cannot connect to destination host (") +
                              curl_easy_strerror(code) + ")";
                    break;
                case CURLE_WRITE_ERROR:
                    r.error = t.overCap ? "the reply is larger than " +
                                              std::to_string(t.request.maxBytes) + " bytes"
                                        : curl_easy_strerror(code);
                    break;
                default:
                    r.error = curl_easy_strerror(code);
            }
        } else if (r.status >= 400) {
            r.error = std::to_string(r.status) + " " + ReasonPhrase(r.status);
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Has to come before the first libcurl handle is made, hence ahead of curl_multi_init.
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
}

// Requests still pending are dropped without running their completions. Each easy handle leaves
// the multi handle before it is cleaned up, and the header list goes after the handle that uses
// it. Refused requests have no handle and are freed with impl_.
HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    curl_multi_cleanup(impl_->multi);
}

uint64_t HttpClient::Start(HttpRequest request, Done done) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl_->nextId++;
    t->request = std::move(request);
    t->done = std::move(done);
    uint64_t id = t->id;
    if (!HasWebScheme(t->request.url)) {
        t->result.transportFailed = true;
        t->result.error = "not a web address (only http:// and https:// are fetched)";
        // The completion is not called from here, so a caller never sees it run before it has the
        // id.
        impl_->refused.push_back(std::move(t));
        return id;
    }
    CURL* e = curl_easy_init();
    t->easy = e;
    // Refers to the Transfer's own copy, which stays at the same heap address when the unique_ptr
    // moves into the map and later into Poll's list.
    const HttpRequest& q = t->request;
    curl_easy_setopt(e, CURLOPT_URL, q.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Both limits are read here, so changing them affects only requests started afterwards.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, totalTimeoutSeconds);
    // Compressed replies are decoded here, whatever encodings this libcurl knows.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (q.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        // CURLOPT_POSTFIELDS alone would send a POST; the custom verb lets a PUT, for example,
        // carry a body the same way.
        if (q.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, q.method.c_str());
        if (q.method == "POST" || !q.body.empty()) {
            // libcurl does not copy this data, so the request must outlive the easy handle. The
            // explicit size lets the body contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, q.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(q.body.size()));
        }
    }
    for (const auto& [k, v] : q.headers) {
        // In libcurl's syntax "Name:" removes a header, while "Name;" sends it with an empty
        // value.
        std::string line = v.empty() ? k + ";" : k + ": " + v;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // libcurl adds "Expect: 100-continue" to large bodies; the service answers at once anyway.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(impl_->multi, e);
    impl_->transfers[id] = std::move(t);
    return id;
}

void HttpClient::Poll() {
    // Completions may start new requests: collect the finished ones first.
    std::vector<std::unique_ptr<Impl::Transfer>> finished;
    // Taking the list over means a request refused during a completion waits for the next Poll
    // instead of extending this one.
    finished.swap(impl_->refused);
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Impl::Transfer* tp = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &tp);
        if (!tp) continue;
        // The message must be used before its handle is removed from the multi handle, which
        // invalidates it; removal therefore waits until the queue is drained.
        impl_->Finish(*tp, m->data.result);
        auto it = impl_->transfers.find(tp->id);
        if (it == impl_->transfers.end()) continue;
        finished.push_back(std::move(it->second));
        impl_->transfers.erase(it);
    }
    for (auto& t : finished) {
        if (t->easy) {
            curl_multi_remove_handle(impl_->multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
        }
        curl_slist_free_all(t->headers);
        t->headers = nullptr;
    }
    // By now the finished requests have left both containers, so InFlight called from a completion
    // no longer counts them.
    for (auto& t : finished)
        if (t->done) t->done(std::move(t->result));
}

void HttpClient::Wait(int ms) {
    // Skips the sleep when a refused request is waiting, since its completion can run at once. A
    // negative ms counts as 0.
    if (impl_->refused.empty() && !impl_->transfers.empty())
        curl_multi_poll(impl_->multi, nullptr, 0, std::max(ms, 0), nullptr);
    Poll();
}

size_t HttpClient::InFlight() const { return impl_->transfers.size() + impl_->refused.size(); }

// Refused requests are left out here although InFlight counts them. Totals stay 0 until libcurl
// knows the sizes.
std::vector<HttpProgress> HttpClient::Progress() const {
    std::vector<HttpProgress> out;
    for (const auto& [id, t] : impl_->transfers)
        out.push_back(
            {id, t->request.method, t->request.url, t->sent, t->toSend, t->received, t->toReceive});
    return out;
}

const char* HttpClient::ReasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 402:
            return "Payment Required";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 406:
            return "Not Acceptable";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            // Codes without their own entry fall back by range: 418 gives "Client Error", 599
            // "Server Error".
            return status >= 500 ? "Server Error" : "Client Error";
    }
}

}  // namespace bw
