/*
 * Serves the community over HTTP: accounts, project lists, votes, uploads and downloads as XML
 * replies, plus a few HTML pages. The constructor sets the limits and registers the handlers
 * through Routes; then Bind takes the port, Listen blocks while serving, and Stop ends it from
 * another thread. A typical handler finds its caller with Identify, checks permission, parses the
 * form, calls the store and answers through Reply or Fail. Handlers run on several pool threads
 * and keep their data in the store, apart from the test-mode fault, which faultMutex_ guards.
 */
#include "server/Server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "game/online/ReplyXml.h"
#include "server/Crypto.h"
#include "server/Forms.h"
#include "server/Pages.h"
#include "server/Upload.h"

namespace bw::server {

namespace {

constexpr const char* kSessionCookie = "bw_session";
constexpr const char* kSignInFirst = "You need to sign in or sign up before continuing.";
constexpr int kProjectsPerPage = 6;

using Form = std::multimap<std::string, std::string>;

// A missing field and an empty one look the same to the caller; where the difference matters, as
// in /test/fault, the handler asks count first.
std::string FormValue(const Form& f, const std::string& name) {
    auto it = f.find(name);
    return it == f.end() ? std::string() : it->second;
}

// Returns 0 for anything but a whole positive number: "12" gives 12, while "12a", "-3", an empty
// text and a number too big for 64 bits give 0. Page numbers and test-mode settings use it too, so
// there 0 means both "zero" and "unreadable".
int64_t ParseId(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v > 0 ? v : 0;
}

// Compares exact texts only. The last form is IPv4 loopback as an IPv6 socket reports it. The name
// "localhost" does not count here, so Bind tests for it separately.
bool IsLoopback(const std::string& addr) {
    return addr == "127.0.0.1" || addr == "::1" || addr == "::ffff:127.0.0.1";
}

void Reply(httplib::Response& res, const APIReturn& r, int status = 200,
           const std::vector<std::string>& errors = {}) {
    res.status = status;
    res.set_content(ReplyXml::Write(r, errors), "application/xml; charset=utf-8");
}

// Answers with one error and no data. It returns nothing, so a handler can write "return
// Fail(...)" and leave in one step; going on after it would overwrite the reply.
void Fail(httplib::Response& res, int status, const std::string& message) {
    Reply(res, APIReturn{}, status, {message});
}

// Relative, without a leading slash: id 7 and "picture.png" give kvb_projects/7/picture.png. The
// result must keep matching the download routes registered in Routes.
std::string ProjectUrl(int64_t id, const char* what) {
    return "kvb_projects/" + std::to_string(id) + "/" + what;
}

// Turns a database row into the record the game reads. Times and view counts travel as decimal
// text, ids and votes as 32-bit numbers. ourVote uses the same codes that the vote handlers pass
// to Store::Vote, 1 for up and 2 for down; other values mean no vote.
KVBuilderProject ToRecord(const ProjectRow& p) {
    KVBuilderProject k;
    k.id = int32_t(p.id);
    k.UserData = UserData{p.author, int32_t(p.userId), 0, 0, 0, 0};
    k.timestamp = std::to_string(p.createdAt);
    k.viewcount = std::to_string(p.views);
    k.versionnumber = p.versionNumber;
    k.gameversion = p.gameVersion;
    k.devicemodel = p.deviceModel;
    k.devicetype = p.deviceType;
    k.title = p.title;
    k.description = p.description;
    k.urlpicture = ProjectUrl(p.id, "picture.png");
    k.urlfile = ProjectUrl(p.id, "project.kvb");
    k.upvotes = int32_t(p.upvotes);
    k.downvotes = int32_t(p.downvotes);
    k.ourvote = p.ourVote == 1   ? ProjectVote::Up
                : p.ourVote == 2 ? ProjectVote::Down
                                 : ProjectVote::Empty;
    return k;
}

// The profile carries the e-mail address, so it may go only to the user it describes. The handlers
// keep to this by passing the id of the user who is signed in or signing in.
UserProfile ToProfile(const UserRow& u, const UserStats& s) {
    return UserProfile{int32_t(u.id),       u.email, u.name, 0, 0, int32_t(s.projects),
                       int32_t(s.downloads)};
}

// Lowers ASCII letters only, independent of the locale. Sign-up, sign-in, reset, profile change
// and social sign-in pass addresses through here before they reach the store, so that spellings
// differing in case mean one account. A new path that skips it would miss existing users.
std::string NormalEmail(std::string e) {
    for (char& c : e)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return e;
}

// A check of shape, not of existence: a single "@" that is not first, a dot somewhere after it and
// not at the end, at most 254 bytes. Refusing control characters also keeps line breaks out of the
// To line of the reset mail.
bool PlausibleEmail(const std::string& e) {
    const size_t at = e.find('@');
    if (e.size() > 254 || at == 0 || at == std::string::npos ||
        e.find('@', at + 1) != std::string::npos)
        return false;
    // An empty text has already left above for want of an "@", so back() has a character to read.
    if (e.find('.', at) == std::string::npos || e.back() == '.') return false;
    for (unsigned char c : e)
        if (c <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == '"' || c == '\\') return false;
    return Utf8::IsValid(e);
}

// A name shown to others: one line of 1 to 50 characters.
bool PlausibleName(const std::string& n) {
    // An empty name and one of spaces alone both find no other character and are refused. The
    // encoding is checked first because the limit below counts characters, not bytes.
    if (!Utf8::IsValid(n) || n.find_first_not_of(' ') == std::string::npos) return false;
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7F) return false;
    return Utf8::CountCodePoints(n) <= 50;
}

// Each entry ends with the progress and the goal. Progress is capped only at what 32 bits hold,
// not at the goal, so someone with 7 projects shows 7 of 5 for the second task.
std::vector<GameTask> Tasks(const UserStats& s) {
    const auto clamp = [](int64_t v) { return int32_t(std::min<int64_t>(v, INT32_MAX)); };
    return {
        {1, "First Upload", "Publish your first project.", clamp(s.projects), 1},
        {2, "Builder", "Publish 5 projects.", clamp(s.projects), 5},
        {3, "Crowd Pleaser", "Receive 10 up votes on your projects.", clamp(s.upvotesGot), 10},
        {4, "Critic", "Vote on 10 projects.", clamp(s.votesGiven), 10},
        {5, "Downloaded", "Have your projects downloaded 100 times.", clamp(s.downloads), 100},
        {6, "Sharer", "Share a project or the game.", clamp(s.shares), 1},
    };
}

// The text makes promises that the handlers have to keep, for instance that signing out ends the
// session and that other people do not see an e-mail address. Change the two together.
UserPolicy Policy() {
    UserPolicy p;
    p.title = "Community Terms and Privacy Policy";
    p.UserPolicySectionList = std::vector<UserPolicySection>{
        {"What we keep",
         "Your name, your e-mail address, the projects you publish with their pictures, and your "
         "votes.",
         nullptr},
        {"What others see",
         "Your name, your published projects, and their views and votes. Never your e-mail "
         "address.",
         nullptr},
        {"Passwords",
         "Passwords are kept only as one-way hashes. Nobody, not even the operators, can read "
         "them.",
         nullptr},
        {"Cookies", "One cookie keeps you signed in. It expires, and signing out ends it at once.",
         nullptr},
        {"Your projects",
         "Publish only what you made. You can remove your projects at any time; the operators "
         "remove what breaks "
         "these terms.",
         nullptr},
    };
    return p;
}

}  // namespace

// Who sent a request, as Identify found it. No session and a visitor's session both fail signedIn,
// but they differ elsewhere: a visitor has a tokenHash, by which views are recorded and the
// session can be deleted. tokenHash is filled exactly when user is.
struct CommunityServer::Caller {
    std::string tokenHash;        // of the session presented, when valid
    std::optional<int64_t> user;  // none: no session; 0: a visitor; above 0: a signed-in user
    bool signedIn() const { return user && *user > 0; }
};

// What test mode does to coming requests. Zero or none means "not set". Status, body and delay are
// used up together by one request, while dropCookie waits separately for the next response.
struct CommunityServer::Fault {
    int status = 0;
    std::optional<std::string> body;
    int delayMs = 0;
    bool dropCookie = false;
};

CommunityServer::CommunityServer(Store& store, ServerConfig config)
    : store_(store), config_(std::move(config)), http_(std::make_unique<httplib::Server>()) {
    const int threads = std::max(2, config_.threads);
    // The library calls this when it starts serving and takes ownership of the pool it gets back.
    // At least two threads run, so one slow request does not hold up all others.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    // A larger body ends with status 413, which the error handler in Routes turns into a readable
    // message.
    http_->set_payload_max_length(UploadLimits::kMaxRequestBytes);
    http_->set_read_timeout(30, 0);
    http_->set_write_timeout(30, 0);
    http_->set_keep_alive_max_count(1000);
    // Replies go out whole at once; waiting for more to send only adds the peer's delayed ACK.
    http_->set_tcp_nodelay(true);
    Routes();
}

CommunityServer::~CommunityServer() { Stop(); }

// Sessions, reset tokens, link codes and the sign-in failure window all take their time from here,
// so a clock given in the config moves them together. Calling time() directly in a handler would
// break that.
int64_t CommunityServer::Now() const {
    return config_.now ? config_.now() : int64_t(time(nullptr));
}

namespace {
// The HTTP library listens with a backlog of five, which drops connections when hundreds of
// clients arrive at once. Listening again on the same socket raises it.
void WidenBacklog(int port) {
    // The library does not hand out its socket, so this looks through the descriptors after the
    // three standard streams. Those that are closed, are not sockets or do not listen are passed
    // over, and the port picks the right one.
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        int listening = 0;
        socklen_t optlen = sizeof listening;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) continue;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optlen) != 0 || !listening)
            continue;
        int p = 0;
        if (a.ss_family == AF_INET)
            p = ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
        else if (a.ss_family == AF_INET6)
            p = ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
        // On a socket that already listens, another listen changes just the queue length; the
        // system may cap the number.
        if (p == port) ::listen(fd, 1024);
    }
}
}  // namespace

bool CommunityServer::Bind() {
    if (config_.testMode && !IsLoopback(config_.host) && config_.host != "localhost") {
        Log::Line("test mode serves only the loopback address");
        return false;
    }
    // Port 0 lets the system choose a free one, and port_ then holds the real number. A failed
    // bind leaves port_ at zero or below, which the return value reports.
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.host);
    } else {
        port_ = http_->bind_to_port(config_.host, config_.port) ? config_.port : 0;
    }
    // Has to follow the bind, since the search looks for a socket that already listens on port_.
    if (port_ > 0) WidenBacklog(port_);
    return port_ > 0;
}

// The order matters: listening_ is set before stopAsked_ is read, while Stop sets stopAsked_
// before it reads listening_. Whichever comes first, one side sees the other. Swapping either pair
// would let a stop get lost between them.
void CommunityServer::Listen() {
    listening_ = true;
    if (!stopAsked_) http_->listen_after_bind();
    listening_ = false;
}

// May be called more than once, as the destructor calls it too; with no loop running it returns
// without doing anything further. It can block briefly while Listen is starting.
void CommunityServer::Stop() {
    if (!http_) return;
    stopAsked_ = true;
    // The library stops only a loop that runs: a stop that comes while Listen is on its way in
    // (a SIGTERM right after the port is printed) would be lost and the server serve forever.
    // So it waits for that loop, or for Listen to see the stop and give up.
    while (listening_ && !http_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (http_->is_running()) http_->stop();
}

// Finds the session behind the request's cookie. The store knows only the hash of a token, so the
// token is hashed and looked up by that. With makeVisitor, a caller without a valid session gets a
// new one for user 0 and a cookie for it; otherwise user stays none and nothing is written to the
// response.
CommunityServer::Caller CommunityServer::Identify(const httplib::Request& req,
                                                  httplib::Response& res, bool makeVisitor) {
    Caller c;
    const std::string token = forms::CookieValue(req.get_header_value("Cookie"), kSessionCookie);
    // This is the form RandomHex(32) produces: 32 bytes, 64 lower-case digits. Anything else
    // cannot be a session of ours and is dropped without a hash or a database read.
    if (token.size() == 64 && token.find_first_not_of("0123456789abcdef") == std::string::npos) {
        const std::string hash = crypto::TokenHash(token);
        if (auto user = store_.SessionUser(hash, Now())) {
            c.tokenHash = hash;
            c.user = user;
        }
    }
    if (!c.user && makeVisitor) {
        const std::string fresh = crypto::RandomHex(32);
        c.tokenHash = crypto::TokenHash(fresh);
        c.user = 0;
        // The stored session and the cookie get the same lifetime, so they run out together. The
        // raw token goes only into the cookie.
        store_.CreateSession(c.tokenHash, 0, Now() + config_.visitorSessionSeconds);
        res.set_header("Set-Cookie",
                       forms::SessionCookie(kSessionCookie, fresh, config_.visitorSessionSeconds,
                                            config_.secureCookies));
    }
    return c;
}

// Registers the hooks that surround each request, then helpers shared by the handlers, then the
// handlers. The helpers are local lambdas that are gone when this returns, while handlers run
// later on other threads; that is why handlers capture them by copy with [=, this]. Capturing them
// by reference would leave dangling references.
void CommunityServer::Routes() {
    httplib::Server& s = *http_;

    // The game posts URL-encoded fields under a multipart content type without a boundary, and
    // the HTTP library would refuse that, and any URL-encoded body over 8 KB. Forms are parsed
    // here from the raw body (within the request limit), so the library is told it is opaque.
    s.set_pre_routing_handler([this](const httplib::Request& creq, httplib::Response& res) {
        auto& req = const_cast<httplib::Request&>(creq);  // not const: routing owns it
        auto ct = req.headers.find("Content-Type");
        // rfind with position 0 tests for a prefix. Multipart bodies that do name a boundary keep
        // their type and are left to the library.
        if (ct != req.headers.end() &&
            (ct->second.rfind("application/x-www-form-urlencoded", 0) == 0 ||
             (ct->second.rfind("multipart/form-data", 0) == 0 &&
              ct->second.find("boundary=") == std::string::npos)))
            ct->second = "application/octet-stream";
        res.set_header("X-Content-Type-Options", "nosniff");
        // Keeps the full address of a page, whose query may hold a reset token, out of the Referer
        // header sent to other sites.
        res.set_header("Referrer-Policy", "same-origin");
        // Paths under /test/ are exempt, so a pending fault cannot hit the very requests that set
        // or clear it.
        if (!config_.testMode || req.path.rfind("/test/", 0) == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        std::unique_ptr<Fault> f;
        {
            // The fault is copied and cleared under one lock, so exactly one request receives it.
            // The lock ends before the sleep below; holding it would stall other requests for the
            // whole delay.
            std::lock_guard l(faultMutex_);
            if (fault_ && (fault_->status || fault_->body || fault_->delayMs)) {
                f = std::make_unique<Fault>(*fault_);
                fault_->status = 0;
                fault_->body.reset();
                fault_->delayMs = 0;
            }
        }
        if (!f) return httplib::Server::HandlerResponse::Unhandled;
        if (f->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f->delayMs));
        // A fault with only a delay lets the request go on to its normal handler, just later.
        if (!f->status && !f->body) return httplib::Server::HandlerResponse::Unhandled;
        // A body without a status is sent with 200, and a status without a body gets an empty XML
        // reply. Both skip the real handler, so the request changes nothing in the store.
        res.status = f->status ? f->status : 200;
        res.set_content(f->body ? *f->body : ReplyXml::Write(APIReturn{}),
                        f->body ? "text/plain; charset=utf-8" : "application/xml; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    });
    s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!config_.testMode || req.path.rfind("/test/", 0) == 0) return;
        std::lock_guard l(faultMutex_);
        // Runs after the handler, so a session may already be stored while its cookie is withheld.
        // The switch goes off after one response, even if that one had no cookie to drop.
        if (fault_ && fault_->dropCookie) {
            res.headers.erase("Set-Cookie");
            fault_->dropCookie = false;
        }
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library calls this for its own errors and for those the handlers sent. A filled body
        // is a handler's answer and must not be replaced.
        if (!res.body.empty()) return;
        if (res.status == 413)
            Fail(res, 413, "The upload is larger than 8 MB.");
        else if (res.status == 404)
            Fail(res, 404, "Not found.");
        else if (res.status == 400)
            Fail(res, 400, "Bad request.");
    });
    s.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown";
            try {
                // Rethrowing is the way to get at the message inside an exception_ptr. The details
                // go to the log only; the client reads a general text.
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Line("error in " + req.method + " " + req.path + ": " + what);
            Fail(res, 500, "Something went wrong. Please try again later.");
        });
    // One line per request: method, path (never the query, which may hold codes or tokens),
    // status. Nothing of bodies or headers.
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        Log::Line(req.method + " " + req.path + " " + std::to_string(res.status));
    });

    // A request that may change something for a signed-in user and carries the client's header
    // must carry the right one: a web page elsewhere cannot set it.
    const auto fromClient = [this](const httplib::Request& req, httplib::Response& res) {
        // An empty clientKey accepts every request, with or without the header.
        if (config_.clientKey.empty() ||
            crypto::SameSecret(req.get_header_value("Maker"), config_.clientKey))
            return true;
        Fail(res, 403, "Unknown client.");
        return false;
    };
    const auto needUser = [](const Caller& c, httplib::Response& res) {
        // A visitor's session counts as not signed in, like no session at all.
        if (c.signedIn()) return true;
        Fail(res, 401, kSignInFirst);
        return false;
    };
    // Replaces the old session with a new one for userId. Callers pass what Identify found with
    // makeVisitor false: a visitor made at that point would put a second Set-Cookie header beside
    // the one set here.
    const auto signIn = [this](httplib::Response& res, const Caller& old, int64_t userId) {
        if (!old.tokenHash.empty())
            store_.DeleteSession(old.tokenHash);  // a sign-in never reuses a session
        const std::string token = crypto::RandomHex(32);
        store_.CreateSession(crypto::TokenHash(token), userId, Now() + config_.sessionSeconds);
        res.set_header("Set-Cookie",
                       forms::SessionCookie(kSessionCookie, token, config_.sessionSeconds,
                                            config_.secureCookies));
    };
    const auto profileReply = [this](int64_t userId) {
        APIReturn r;
        // A user who has been removed in the meantime gives a reply without a profile, which is
        // also how the game is told that nobody is signed in.
        if (auto u = store_.UserById(userId)) r.UserProfile = ToProfile(*u, store_.Stats(userId));
        return r;
    };

    // ---- accounts
    s.Get("/stats.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        // Asking for the status makes no visitor session, so polling this address does not fill
        // the session table.
        Caller c = Identify(req, res, false);
        APIReturn r = c.signedIn() ? profileReply(*c.user) : APIReturn{};
        r.AppVersion = config_.versions.PC;
        std::lock_guard l(faultMutex_);
        r.KVBuilderVersion = config_.versions;
        if (!config_.messageOfTheDay.empty()) r.KVBMOD = KVBMOD{config_.messageOfTheDay, 1};
        Reply(res, r);
    });
    s.Get("/users/sign_in.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        // Unlike /stats.xml, this creates a visitor session when there is none, so the client
        // holds a cookie from here on.
        Caller c = Identify(req, res, true);
        Reply(res, c.signedIn() ? profileReply(*c.user) : APIReturn{});
    });
    s.Post("/users/sign_in.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        const Form f = forms::Parse(req.body);
        const std::string email = NormalEmail(FormValue(f, "user[email]"));
        const std::string password = FormValue(f, "user[password]");
        const int64_t since = Now() - config_.signinWindowSeconds;
        // Failures are counted under two keys: the address stops one host that tries many
        // accounts, the account stops many hosts that try one. The account key holds a hash, so
        // the e-mail address does not appear in it.
        const std::string addressKey = "addr:" + req.remote_addr;
        const std::string accountKey = "acct:" + crypto::TokenHash(email);
        // Comes before the password check, so a blocked attempt costs no password hash.
        if (store_.CountFailures(addressKey, since) >= config_.signinFailuresPerAddress ||
            store_.CountFailures(accountKey, since) >= config_.signinFailuresPerAccount)
            return Fail(res, 429, "Too many sign-in attempts. Please try again later.");
        auto user = store_.UserByEmail(email);
        // A missing account costs the same hash as a wrong password, so timing tells nothing.
        static const std::string kDummy = crypto::HashPassword("not a password of anyone");
        // CheckPassword has to stay in front: with "user &&" first, an unknown account would skip
        // the hash and answer sooner. The last test refuses accounts that have no password of
        // their own.
        const bool ok = crypto::CheckPassword(user ? user->passwordHash : kDummy, password) &&
                        user && !user->passwordHash.empty();
        if (!ok) {
            store_.AddFailure(addressKey, Now());
            store_.AddFailure(accountKey, Now());
            return Fail(res, 401, "Invalid email or password.");
        }
        // Only the account's count is cleared. The address keeps its failures, so signing in to
        // one account does not win fresh attempts on others.
        store_.ClearFailures(accountKey);
        Caller c = Identify(req, res, false);
        signIn(res, c, user->id);
        Reply(res, profileReply(user->id));
    });
    s.Get("/users/sign_out", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        // Signing out is a GET, so for a live session the client's header must prove that the game
        // sent it. Without a session there is nothing to protect and only the cookie is cleared.
        if (c.user && !fromClient(req, res)) return;
        if (!c.tokenHash.empty()) store_.DeleteSession(c.tokenHash);
        // Sent even when no session was found, so that a stale cookie goes away as well.
        res.set_header("Set-Cookie",
                       forms::SessionCookie(kSessionCookie, "", 0, config_.secureCookies));
        APIReturn r;
        r.APIMessageList = std::vector<APIMessage>{{"Signed out successfully."}};
        Reply(res, r);
    });
    s.Post("/users.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        const Form f = forms::Parse(req.body);
        const std::string name = FormValue(f, "user[name]");
        const std::string email = NormalEmail(FormValue(f, "user[email]"));
        const std::string password = FormValue(f, "user[password]");
        // Collects all problems first, so the player sees them in one reply rather than one per
        // attempt.
        std::vector<std::string> errors;
        if (!PlausibleName(name)) errors.push_back("Name must be 1 to 50 characters on one line.");
        if (!PlausibleEmail(email)) errors.push_back("Email is invalid.");
        if (Utf8::CountCodePoints(password) < 8 || !Utf8::IsValid(password))
            errors.push_back("Password is too short (minimum is 8 characters).");
        if (password.size() > 1024)
            errors.push_back("Password is too long (maximum is 1024 characters).");
        if (password != FormValue(f, "user[password_confirmation]"))
            errors.push_back("Password confirmation doesn't match Password.");
        if (!errors.empty()) return Reply(res, APIReturn{}, 422, errors);
        // This early look saves the costly hash when the address is known to be taken. It does not
        // replace the test of CreateUser's result: two sign-ups for one address can both pass
        // here, and then the second insert has to fail.
        if (store_.UserByEmail(email)) return Fail(res, 422, "Email has already been taken.");
        const std::string hash = crypto::HashPassword(password);
        auto id = store_.CreateUser(name, email, hash, false);
        if (!id) return Fail(res, 422, "Email has already been taken.");
        Caller c = Identify(req, res, false);
        signIn(res, c, *id);
        APIReturn r = profileReply(*id);
        r.APIMessageList = std::vector<APIMessage>{{"Welcome! You have signed up successfully."}};
        Reply(res, r);
    });
    s.Post("/users/password", [=, this](const httplib::Request& req, httplib::Response& res) {
        const Form f = forms::Parse(req.body);
        const std::string token = FormValue(f, "user[reset_password_token]");
        // One address serves both steps: a form with a token sets the password, a form without one
        // asks for the mail.
        if (!token.empty()) {
            // The second step: a new password with the token from the mail.
            const std::string password = FormValue(f, "user[password]");
            // The password is checked before TakeReset is called, so a typing mistake leaves the
            // token untouched and the user can try again.
            if (Utf8::CountCodePoints(password) < 8 || password.size() > 1024 ||
                !Utf8::IsValid(password))
                return Fail(res, 422, "Password is too short (minimum is 8 characters).");
            if (password != FormValue(f, "user[password_confirmation]"))
                return Fail(res, 422, "Password confirmation doesn't match Password.");
            auto user = store_.TakeReset(crypto::TokenHash(token), Now());
            if (!user) return Fail(res, 422, "Reset password token is invalid or has expired.");
            store_.SetPassword(*user, crypto::HashPassword(password));
            APIReturn r;
            r.APIMessageList =
                std::vector<APIMessage>{{"Your password has been changed. Please sign in."}};
            return Reply(res, r);
        }
        const std::string email = NormalEmail(FormValue(f, "user[email]"));
        if (auto user = store_.UserByEmail(email)) {
            const std::string fresh = crypto::RandomHex(32);
            // The store gets the hash, and the token itself appears only in the mail. The 3600
            // seconds are the hour the mail text promises, so change both together.
            store_.CreateReset(crypto::TokenHash(fresh), user->id, Now() + 3600);
            if (!config_.mailDir.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(config_.mailDir, ec);
                const std::string path =
                    config_.mailDir + "/reset-" + crypto::RandomHex(8) + ".eml";
                std::ofstream out(path);
                // The empty line after the subject ends the mail's headers; what follows is its
                // body.
                out << "To: " << user->email << "\r\nSubject: Reset your Boxwright password\r\n\r\n"
                    << "Open this address within an hour to choose a new password:\r\n"
                    << config_.publicUrl << "/users/password/edit?reset_password_token=" << fresh
                    << "\r\n";
            }
        }
        // The same reply whether the address is known or not.
        APIReturn r;
        r.APIMessageList =
            std::vector<APIMessage>{{"If your email address exists in our database, you will "
                                     "receive a password recovery link at your "
                                     "email address in a few minutes."}};
        Reply(res, r);
    });
    s.Get("/users/password/edit", [](const httplib::Request& req, httplib::Response& res) {
        // Shows the form without checking the token; an expired one is refused only when the form
        // is sent.
        res.set_content(pages::ResetPage(req.get_param_value("reset_password_token")),
                        "text/html; charset=utf-8");
        pages::Harden(res);
    });
    s.Patch(R"(/users/(\d+)(?:\.xml)?)", [=, this](const httplib::Request& req,
                                                   httplib::Response& res) {
        Caller c = Identify(req, res, false);
        if (!needUser(c, res) || !fromClient(req, res)) return;
        // The pattern allows any number of digits. One that does not fit in 64 bits becomes 0
        // instead of wrapping round to another user's id.
        const int64_t id = ParseId(req.matches[1]);
        auto target = store_.UserById(id);
        if (!target) return Fail(res, 404, "Not found.");
        if (target->id != *c.user) return Fail(res, 403, "You can only change your own profile.");
        const Form f = forms::Parse(req.body);
        const std::string name = FormValue(f, "user[name]");
        // An empty or missing e-mail field keeps the present address, but the name has to be sent
        // each time.
        const std::string email = NormalEmail(
            FormValue(f, "user[email]").empty() ? target->email : FormValue(f, "user[email]"));
        if (!PlausibleName(name))
            return Fail(res, 422, "Name must be 1 to 50 characters on one line.");
        if (!PlausibleEmail(email)) return Fail(res, 422, "Email is invalid.");
        if (!store_.UpdateUser(id, name, email))
            return Fail(res, 422, "Email has already been taken.");
        Reply(res, profileReply(id));
    });
    s.Post("/link_code", [=, this](const httplib::Request& req, httplib::Response& res) {
        const Form f = forms::Parse(req.body);
        const std::string code = FormValue(f, "link_code");
        // A code of the wrong length and one the store does not accept get the same answer. The
        // code is the one the game gave as state to /auth/…/callback, and it is looked up by its
        // hash.
        if (code.size() != 64) return Fail(res, 401, "The sign-in code is invalid or has expired.");
        auto user = store_.TakeLinkCode(crypto::TokenHash(code), Now());
        if (!user) return Fail(res, 401, "The sign-in code is invalid or has expired.");
        Caller c = Identify(req, res, false);
        signIn(res, c, *user);
        Reply(res, profileReply(*user));
    });

    // The social network's identity, only as its own check tells it.
    const auto checkToken = [this](const std::string& token) -> std::optional<nlohmann::json> {
        if (config_.socialCheckUrl.empty() || token.empty() || token.size() > 4096)
            return std::nullopt;
        const std::string& url = config_.socialCheckUrl;
        const size_t scheme = url.find("://");
        if (scheme == std::string::npos) return std::nullopt;
        const size_t pathAt = url.find('/', scheme + 3);
        const std::string origin = url.substr(0, pathAt);
        std::string path = pathAt == std::string::npos ? "/" : url.substr(pathAt);
        // The token comes from the caller; encoding it keeps an "&" or "=" inside it from adding
        // parameters of its own.
        path += (path.find('?') == std::string::npos ? "?" : "&") + std::string("access_token=") +
                forms::Encode(token);
        httplib::Client client(origin);
        // This call holds one of the few worker threads until it ends, so it must not wait without
        // limit.
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        auto r = client.Get(path.c_str());
        if (!r || r->status != 200) return std::nullopt;
        // With the last argument false, bad JSON gives a discarded value instead of an exception.
        auto j = nlohmann::json::parse(r->body, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("id")) return std::nullopt;
        return j;
    };
    // Finds the local user for a confirmed identity. Provider and id are what identify the person;
    // a bad name becomes "Player" and a bad address is left empty, so neither prevents the
    // sign-in.
    const auto identityUser = [this](const nlohmann::json& j) {
        // Reads a field as text whether the provider sends a string or an integer: 42 and "42"
        // both give "42". Other types give an empty text.
        const auto text = [&](const char* k) {
            if (!j.contains(k)) return std::string();
            const auto& v = j[k];
            return v.is_string()           ? v.get<std::string>()
                   : v.is_number_integer() ? std::to_string(v.get<int64_t>())
                                           : "";
        };
        std::string name = text("name"), email = NormalEmail(text("email"));
        if (!PlausibleName(name)) name = "Player";
        if (!PlausibleEmail(email)) email.clear();
        return store_.UserForIdentity(config_.socialProvider, text("id"), name, email);
    };
    s.Post("/sign_in_fb", [=, this](const httplib::Request& req, httplib::Response& res) {
        const Form f = forms::Parse(req.body);
        if (config_.socialCheckUrl.empty())
            return Fail(res, 503, "Social sign-in is not available.");
        if (FormValue(f, "provider") != config_.socialProvider)
            return Fail(res, 422, "Unknown provider.");
        auto identity = checkToken(FormValue(f, "token"));
        if (!identity) return Fail(res, 401, "The social network did not confirm this sign-in.");
        // The form's uid is only a claim; one that disagrees with the provider's answer is refused.
        const std::string claimed = FormValue(f, "uid");
        const auto& id = (*identity)["id"];
        // A numeric id is written out in digits, so it can be compared with the form's text.
        const std::string verified = id.is_string() ? id.get<std::string>() : id.dump();
        if (!claimed.empty() && claimed != verified)
            return Fail(res, 401, "The social network did not confirm this sign-in.");
        const int64_t user = identityUser(*identity);
        Caller c = Identify(req, res, false);
        signIn(res, c, user);
        Reply(res, profileReply(user));
    });
    // The social network's web login comes back here with the game's code as its state: once the
    // token checks out, the code signs the game in (once, within ten minutes).
    s.Get(R"(/auth/([a-z]+)/callback)", [=, this](const httplib::Request& req,
                                                  httplib::Response& res) {
        const std::string code = req.get_param_value("state");
        // The cast is needed because isalnum is undefined for negative values, which a signed char
        // above 0x7F would give.
        const bool codeOk = code.size() == 64 && std::all_of(code.begin(), code.end(), [](char ch) {
                                return std::isalnum(static_cast<unsigned char>(ch)) != 0;
                            });
        std::optional<nlohmann::json> identity;
        // The provider is asked only when the code has the right form and the path names the
        // configured provider, so malformed calls cause no outside request.
        if (codeOk && req.matches[1] == config_.socialProvider)
            identity = checkToken(req.get_param_value("access_token"));
        if (!identity) {
            res.status = 401;
            res.set_content(pages::Message("Sign-in failed",
                                           "The social network did not confirm this sign-in."),
                            "text/html; charset=utf-8");
            return pages::Harden(res);
        }
        // Only the code's hash is kept, tied to the user. The game later posts the same code to
        // /link_code, which hashes it again, finds the user and opens the session there; this
        // browser gets none.
        store_.CreateLinkCode(crypto::TokenHash(code), identityUser(*identity),
                              Now() + config_.linkCodeSeconds);
        res.set_content(
            pages::Message("Signed in",
                           "Go back to the game and press the button to finish signing in."),
            "text/html; charset=utf-8");
        pages::Harden(res);
    });
    s.Get("/social_shared", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        // This GET changes data, so a session is not enough and the client's header is checked as
        // well.
        if (!needUser(c, res) || !fromClient(req, res)) return;
        store_.AddShare(*c.user);
        Reply(res, APIReturn{});
    });
    s.Get("/kvb_privacy_policy.xml", [](const httplib::Request&, httplib::Response& res) {
        APIReturn r;
        r.UserPolicy = Policy();
        Reply(res, r);
    });
    s.Get("/game_tasks.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        if (!needUser(c, res)) return;
        APIReturn r;
        r.GameTasks = Tasks(store_.Stats(*c.user));
        Reply(res, r);
    });

    // ---- projects
    s.Get("/kvb_projects.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        std::string text = req.get_param_value("search");
        // Text that is not valid UTF-8 or longer than 200 bytes counts as no search, so the reply
        // is the plain list and not an error.
        if (!Utf8::IsValid(text) || text.size() > 200) text.clear();
        const bool byVotes = req.get_param_value("s") == "v";
        int64_t page = ParseId(req.get_param_value("page"));
        // A missing or unreadable page arrives as 0 and becomes 1. The upper end keeps the offset
        // below small, at most 99999 × 6 = 599994.
        page = std::clamp<int64_t>(page, 1, 100000);
        int64_t total = 0;
        // Page 1 starts at row 0 and page 3 at row 12. The user id, 0 for anyone without an
        // account, lets the rows carry the caller's own vote.
        auto rows = store_.Search(text, byVotes, (page - 1) * kProjectsPerPage, kProjectsPerPage,
                                  c.user.value_or(0), total);
        APIReturn r;
        KVBuilderProjectListing l;
        l.Searched = text;
        l.Total = int32_t(std::min<int64_t>(total, INT32_MAX));
        l.Page = int32_t(page);
        // Projects is optional: without this line, a search that finds nothing would leave the
        // list out instead of giving an empty one.
        l.Projects.emplace();
        for (const auto& p : rows) l.Projects->push_back(ToRecord(p));
        r.Total = l.Total;
        r.Page = l.Page;
        r.ProjectListing = std::move(l);
        Reply(res, r);
    });
    s.Get("/my_projects.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        if (!needUser(c, res)) return;
        auto rows = store_.ProjectsOf(*c.user);
        APIReturn r;
        KVBuilderProjectListing l;
        // The list is not split into pages, so the total is the number of rows and the page is 1.
        l.Total = int32_t(rows.size());
        l.Page = 1;
        l.Projects.emplace();
        for (const auto& p : rows) l.Projects->push_back(ToRecord(p));
        r.ProjectListing = std::move(l);
        Reply(res, r);
    });
    s.Get(R"(/kvb_projects/(\d+)\.xml)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              // A visitor session is made here because AddView records a view by the session's
              // hash and needs one even from people without an account.
              Caller c = Identify(req, res, true);
              const int64_t id = ParseId(req.matches[1]);
              if (!store_.Project(id, 0)) return Fail(res, 404, "Not found.");
              store_.AddView(id, c.tokenHash);
              APIReturn r;
              // Read again after AddView, so the reply shows the view count as it is now.
              r.KVBuilderProject = ToRecord(*store_.Project(id, c.user.value_or(0)));
              Reply(res, r);
          });
    // Makes the handler for one direction, so that both vote routes share the same checks. Votes
    // arrive as GET requests, which any page could trigger by a link, hence fromClient. The reply
    // holds the project with its new counts.
    const auto vote = [=, this](int value) {
        return [=, this](const httplib::Request& req, httplib::Response& res) {
            Caller c = Identify(req, res, false);
            if (!needUser(c, res) || !fromClient(req, res)) return;
            const int64_t id = ParseId(req.matches[1]);
            if (!store_.Vote(id, *c.user, value)) return Fail(res, 404, "Not found.");
            APIReturn r;
            r.KVBuilderProject = ToRecord(*store_.Project(id, *c.user));
            Reply(res, r);
        };
    };
    s.Get(R"(/kvb_projects/(\d+)/vote_up\.xml)", vote(1));
    s.Get(R"(/kvb_projects/(\d+)/vote_down\.xml)", vote(2));
    s.Post("/kvb_projects.xml", [=, this](const httplib::Request& req, httplib::Response& res) {
        Caller c = Identify(req, res, false);
        // Comes before the form is parsed, so an upload without an account costs no decoding.
        if (!needUser(c, res)) return;
        // CheckUpload gives either a complete upload or the text of an error, and nothing is
        // stored in the second case.
        UploadResult u = CheckUpload(forms::Parse(req.body));
        if (!u.upload) return Fail(res, 422, u.error);
        // File and picture may be megabytes and are moved out of the upload, which must not be
        // used for them afterwards.
        NewProject p{*c.user,
                     u.upload->title,
                     u.upload->description,
                     u.upload->deviceModel,
                     u.upload->deviceType,
                     u.upload->versionNumber,
                     u.upload->gameVersion,
                     std::move(u.upload->file),
                     std::move(u.upload->picture)};
        const int64_t id = store_.CreateProject(p, Now());
        APIReturn r;
        r.KVBuilderProject = ToRecord(*store_.Project(id, *c.user));
        Reply(res, r);
    });
    s.Delete(R"(/kvb_projects/(\d+)\.xml)",
             [=, this](const httplib::Request& req, httplib::Response& res) {
                 Caller c = Identify(req, res, false);
                 if (!needUser(c, res) || !fromClient(req, res)) return;
                 const int64_t id = ParseId(req.matches[1]);
                 auto p = store_.Project(id, 0);
                 if (!p) return Fail(res, 404, "Not found.");
                 auto me = store_.UserById(*c.user);
                 // Owners may remove their own projects and admins any. The admin flag is read
                 // afresh from the store, so a change to it counts at once.
                 if (p->userId != *c.user && !(me && me->admin))
                     return Fail(res, 403, "You can only remove your own projects.");
                 store_.DeleteProject(id);
                 Reply(res, APIReturn{});
             });
    s.Get(R"(/kvb_projects/(\d+)/project\.kvb)",
          [this](const httplib::Request& req, httplib::Response& res) {
              const int64_t id = ParseId(req.matches[1]);
              auto f = store_.ProjectFile(id);
              if (!f) return Fail(res, 404, "Not found.");
              // "attachment" makes a browser save the file rather than show it. The name is built
              // from the parsed number, so no text from the request gets into the header.
              res.set_header("Content-Disposition",
                             "attachment; filename=\"" + std::to_string(id) + ".kvb\"");
              res.set_content(std::move(*f), "application/octet-stream");
          });
    s.Get(R"(/kvb_projects/(\d+)/picture\.png)",
          [this](const httplib::Request& req, httplib::Response& res) {
              auto f = store_.ProjectPicture(ParseId(req.matches[1]));
              if (!f) return Fail(res, 404, "Not found.");
              // Browsers and proxies may keep showing a picture for up to an hour after its
              // project is removed.
              res.set_header("Cache-Control", "public, max-age=3600");
              res.set_content(std::move(*f), "image/png");
          });

    // ---- web pages
    s.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        std::string text = req.get_param_value("search");
        if (!Utf8::IsValid(text) || text.size() > 200) text.clear();
        int64_t total = 0;
        pages::FrontPage page;
        page.search = text;
        if (!text.empty()) {
            // Pages are built for nobody in particular, so the user id is 0 and no own votes are
            // marked. At most 30 matches are shown, with no further pages.
            page.found = store_.Search(text, false, 0, 30, 0, total);
        } else {
            page.newest = store_.Search("", false, 0, 10, 0, total);
            page.mostVoted = store_.Search("", true, 0, 10, 0, total);
        }
        page.total = total;
        res.set_content(pages::Front(page), "text/html; charset=utf-8");
        pages::Harden(res);
    });
    s.Get(R"(/kvb_projects/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        // The web page does not call AddView, so looking at it in a browser leaves the view count
        // alone.
        auto p = store_.Project(ParseId(req.matches[1]), 0);
        if (!p) {
            res.status = 404;
            res.set_content(pages::Message("Not found", "There is no project with this number."),
                            "text/html; charset=utf-8");
            return pages::Harden(res);
        }
        res.set_content(pages::Project(*p), "text/html; charset=utf-8");
        pages::Harden(res);
    });
    s.Get("/style.css", [](const httplib::Request&, httplib::Response& res) {
        // After a change to the style sheet, returning browsers may use the old one for up to a
        // day.
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(pages::Style(), "text/css; charset=utf-8");
    });
    s.Get("/robots.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("User-agent: *\nAllow: /\n", "text/plain");
    });

    // ---- the fault switch of test mode, for loopback callers only
    if (!config_.testMode) return;
    s.Post("/test/fault", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsLoopback(req.remote_addr)) return Fail(res, 403, "Loopback only.");
        const Form f = forms::Parse(req.body);
        std::lock_guard l(faultMutex_);
        // Settings add up: a field missing from this form keeps the value an earlier call gave it.
        if (!fault_) fault_ = std::make_unique<Fault>();
        // Zero and unreadable numbers both give 0, which switches the setting off. A status of 700
        // is cut to 599.
        const auto num = [&](const char* k) { return ParseId(FormValue(f, k)); };
        if (f.count("status")) fault_->status = int(std::clamp<int64_t>(num("status"), 0, 599));
        if (f.count("body")) fault_->body = FormValue(f, "body");
        if (f.count("delay_ms"))
            fault_->delayMs = int(std::clamp<int64_t>(num("delay_ms"), 0, 60000));
        if (f.count("drop_cookie")) fault_->dropCookie = FormValue(f, "drop_cookie") == "1";
        // Changes the version only when the whole text is a number: "1.5" is taken, while "1.5x"
        // and an empty text leave the old value.
        const auto version = [&](const char* k, float& into) {
            const std::string v = FormValue(f, k);
            float x;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
            if (!v.empty() && ec == std::errc() && end == v.data() + v.size()) into = x;
        };
        version("android", config_.versions.Android);
        version("iphone", config_.versions.Iphone);
        version("osx", config_.versions.Osx);
        version("pc", config_.versions.PC);
        res.set_content("ok\n", "text/plain");
    });
    s.Post("/test/clear", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsLoopback(req.remote_addr)) return Fail(res, 403, "Loopback only.");
        std::lock_guard l(faultMutex_);
        // Drops the pending fault only; versions changed through /test/fault stay as they were
        // set.
        fault_.reset();
        res.set_content("ok\n", "text/plain");
    });
}

}  // namespace bw::server
