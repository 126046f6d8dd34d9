#include "ServerFixture.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <pqxx/pqxx>

#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "game/online/ReplyXml.h"
#include "game/project/ProjectFile.h"
#include "server/Crypto.h"
#include "server/Forms.h"

namespace bw::test {

namespace {
const std::string kPgBin = "/usr/lib/postgresql/15/bin";

int Run(const std::string& cmd) { return std::system(cmd.c_str()); }

std::string Encoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += server::forms::Encode(k) + "=" + server::forms::Encode(v);
    }
    return body;
}
}  // namespace

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    close(fd);
    return port;
}

PgCluster& PgCluster::Shared() {
    static PgCluster cluster;
    return cluster;
}

PgCluster::PgCluster() {
    if (!std::filesystem::exists(kPgBin + "/initdb") ||
        !std::filesystem::exists(kPgBin + "/pg_ctl")) {
        skipReason =
            "PostgreSQL 15 is not installed (" + kPgBin + "): install the postgresql package";
        return;
    }
    char tmpl[] = "/tmp/bw-pg-XXXXXX";
    if (!mkdtemp(tmpl)) {
        skipReason = "no temporary folder for PostgreSQL";
        return;
    }
    dir_ = tmpl;
    std::string as;
    if (geteuid() == 0) {
        // PostgreSQL will not run as root: the cluster belongs to "nobody".
        const passwd* pw = getpwnam("nobody");
        if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            skipReason = "running as root and no user nobody to run PostgreSQL as";
            return;
        }
        as = "setpriv --reuid=" + std::to_string(pw->pw_uid) +
             " --regid=" + std::to_string(pw->pw_gid) + " --clear-groups ";
    }
    port_ = FreePort();
    const std::string quiet = " > " + dir_ + "/setup.log 2>&1";
    if (Run(as + kPgBin + "/initdb -D " + dir_ +
            "/data -U bw -A trust -E UTF8 --locale=C.UTF-8 --no-sync" + quiet) != 0) {
        skipReason = "initdb failed; see " + dir_ + "/setup.log";
        return;
    }
    const std::string opts = "-p " + std::to_string(port_) + " -k " + dir_ +
                             " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300";
    if (Run(as + kPgBin + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 60 -o '" +
            opts + "' start" + quiet) != 0) {
        skipReason = "PostgreSQL did not start; see " + dir_ + "/server.log";
        return;
    }
    started_ = true;
}

PgCluster::~PgCluster() {
    if (dir_.empty()) return;
    std::string as;
    if (geteuid() == 0) {
        if (const passwd* pw = getpwnam("nobody"))
            as = "setpriv --reuid=" + std::to_string(pw->pw_uid) +
                 " --regid=" + std::to_string(pw->pw_gid) + " --clear-groups ";
    }
    if (started_)
        Run(as + kPgBin + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop > /dev/null 2>&1");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string PgCluster::NewDatabase() {
    const std::string base = "postgresql://bw@127.0.0.1:" + std::to_string(port_) + "/";
    const std::string name = "t" + std::to_string(++next_);
    pqxx::connection c(base + "postgres");
    pqxx::nontransaction(c).exec("CREATE DATABASE " + name);
    return base + name;
}

ThreadLogCapture::ThreadLogCapture() {
    id_ = Log::AddSink([this](const std::string& l) {
        std::lock_guard g(m_);
        lines_.push_back(l);
    });
}
ThreadLogCapture::~ThreadLogCapture() { Log::RemoveSink(id_); }
std::vector<std::string> ThreadLogCapture::Lines() {
    std::lock_guard g(m_);
    return lines_;
}

GameClient::GameClient(int port, std::string clientKey) : port_(port), key_(std::move(clientKey)) {}

Exchange GameClient::Finish(const void* p) {
    const auto& result = *static_cast<const httplib::Result*>(p);
    Exchange e;
    if (!result) return e;
    e.status = result->status;
    e.body = result->body;
    e.setCookie = result->get_header_value("Set-Cookie");
    e.contentType = result->get_header_value("Content-Type");
    if (e.status < 400) {
        auto r = ReplyXml::Read(e.body);
        e.parsed = r.ok();
        e.reply = r ? std::move(*r) : APIReturn{};
        // As the game: a successful reply with Set-Cookie replaces the stored cookie.
        if (!e.setCookie.empty()) cookie = e.setCookie;
    }
    // The errors of any reply, as the game collects them.
    const size_t open = e.body.find("<errors>");
    for (size_t at = open;
         open != std::string::npos && (at = e.body.find("<error>", at)) != std::string::npos;) {
        const size_t end = e.body.find("</error>", at);
        if (end == std::string::npos) break;
        std::string text = e.body.substr(at + 7, end - at - 7);
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            for (size_t k; (k = text.find(from)) != std::string::npos;)
                text.replace(k, from.size(), to);
        e.errors.push_back(text);
        at = end;
    }
    return e;
}

namespace {
// Generous: under load a reply may queue behind hundreds of others.
httplib::Client Connect(int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(30, 0);
    c.set_read_timeout(60, 0);
    c.set_write_timeout(30, 0);
    return c;
}
}  // namespace

Exchange GameClient::GET(const std::string& path) {
    httplib::Client c = Connect(port_);
    auto r = c.Get(path.c_str());
    return Finish(&r);
}

Exchange GameClient::GETSecure(const std::string& path) {
    httplib::Client c = Connect(port_);
    auto r = c.Get(path.c_str(), {{"Cookie", cookie}, {"Maker", key_}});
    return Finish(&r);
}

Exchange GameClient::POST(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& fields) {
    httplib::Client c = Connect(port_);
    auto r = c.Post(path.c_str(), Encoded(fields), "application/x-www-form-urlencoded");
    return Finish(&r);
}

Exchange GameClient::PatchForm(const std::string& path,
                               const std::vector<std::pair<std::string, std::string>>& fields) {
    httplib::Client c = Connect(port_);
    auto r = c.Patch(path.c_str(), {{"Cookie", cookie}, {"Maker", key_}}, Encoded(fields),
                     "application/x-www-form-urlencoded");
    return Finish(&r);
}

Exchange GameClient::DeleteMethod(const std::string& path) {
    httplib::Client c = Connect(port_);
    auto r = c.Delete(path.c_str(), {{"Cookie", cookie}, {"Maker", key_}});
    return Finish(&r);
}

Exchange GameClient::PostFields(const std::string& path,
                                const std::vector<std::pair<std::string, std::string>>& fields,
                                bool withCookie) {
    httplib::Client c = Connect(port_);
    httplib::Headers h;
    if (withCookie) h.emplace("Cookie", cookie);
    auto r = c.Post(path.c_str(), h, Encoded(fields), "application/x-www-form-urlencoded");
    return Finish(&r);
}

Exchange GameClient::PostCreateProject(const std::string& title, const std::string& desc,
                                       const std::string& file, const std::string& picture,
                                       const std::string& gameVersion) {
    std::string wrapped;
    const std::string pic64 = server::crypto::EncodeBase64(picture);
    for (size_t i = 0; i < pic64.size(); i += 76) {
        wrapped += pic64.substr(i, 76);
        if (i + 76 < pic64.size()) wrapped += "\r\n";
    }
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"kvb_project[device_model]", "Test Rig"},
        {"kvb_project[device_type]", "Desktop"},
        {"kvb_project[title]", title},
        {"kvb_project[description]", desc},
        {"kvb_project[file]", server::crypto::EncodeBase64(file)},
        {"kvb_project[picture]", wrapped},
        {"kvb_project[version_number]", "0"},
        {"kvb_project[game_version]", gameVersion},
    };
    httplib::Client c = Connect(port_);
    const httplib::Headers h = {{"Cookie", cookie},
                                {"Content-Disposition", "form-data"},
                                {"utf8", "&#x2713;"},
                                {"Accept-Encoding", "gzip,deflate,sdch,utf8"}};
    auto r = c.Post("/kvb_projects.xml", h, Encoded(fields), "multipart/form-data");
    return Finish(&r);
}

Exchange GameClient::SignUp(const std::string& name, const std::string& email,
                            const std::string& password) {
    return POST("/users.xml", {{"user[name]", name},
                               {"user[email]", email},
                               {"user[password]", password},
                               {"user[password_confirmation]", password}});
}

Exchange GameClient::SignIn(const std::string& email, const std::string& password) {
    Exchange page = GETSecure("/users/sign_in.xml");
    cookie = page.setCookie.empty() ? "unset" : page.setCookie;
    Exchange e = POST("/users/sign_in.xml", {{"user[email]", email}, {"user[password]", password}});
    return e;
}

std::string SampleProjectFile() {
    WorldData w;
    auto bytes = ProjectFile::Encode(w);
    return std::string(bytes->begin(), bytes->end());
}

std::string SamplePng(int w, int h) {
    Image img(w, h, Color(0.2f, 0.5f, 0.8f, 1.0f));
    for (int x = 0; x < w; ++x) img.SetPixel(x, x % h, Color(1, 1, 0, 1));
    auto bytes = Png::Encode(img);
    return std::string(bytes.begin(), bytes.end());
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void ServiceTest::SetUp() {
    ASSERT_TRUE(server::crypto::Init());
    Log::SetQuiet(true);
    dir = std::make_unique<TempDir>();
    if (GetParam() == Backend::Postgres) {
        PgCluster& pg = PgCluster::Shared();
        if (!pg.ok()) GTEST_SKIP() << pg.skipReason;
        databaseUrl = pg.NewDatabase();
    }
    config.now = [this] { return clock.load(); };
    Start(config);
}

void ServiceTest::Start(server::ServerConfig c) {
    Stop();
    config = std::move(c);
    config.host = "127.0.0.1";
    config.port = 0;
    config.threads = std::max(config.threads, 4);
    if (!config.now) config.now = [this] { return clock.load(); };
    auto db = GetParam() == Backend::Postgres
                  ? server::Database::OpenPostgres(databaseUrl, 8)
                  : server::Database::OpenSqlite(*dir / "community.sqlite3", 8);
    store = std::make_unique<server::Store>(std::move(db));
    store->Migrate();
    service = std::make_unique<server::CommunityServer>(*store, config);
    ASSERT_TRUE(service->Bind());
    port = service->port();
    thread = std::thread([this] { service->Listen(); });
    // Serving once the first request answers.
    for (int i = 0; i < 200; ++i) {
        httplib::Client probe("127.0.0.1", port);
        if (probe.Get("/robots.txt")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ServiceTest::Stop() {
    if (service) service->Stop();
    if (thread.joinable()) thread.join();
    service.reset();
    store.reset();
}

void ServiceTest::TearDown() {
    Stop();
    Log::SetQuiet(false);
}

GameClient ServiceTest::NewUser(const std::string& name) {
    GameClient c = Client();
    const std::string email = name + std::to_string(++users) + "@example.org";
    Exchange e = c.SignUp(name, email, "password-" + name);
    EXPECT_EQ(e.status, 200) << e.body;
    EXPECT_TRUE(e.reply.UserProfile) << e.body;
    return c;
}

int ServiceTest::Publish(GameClient& c, const std::string& title, const std::string& desc) {
    Exchange e = c.PostCreateProject(title, desc, SampleProjectFile(), SamplePng());
    EXPECT_EQ(e.status, 200) << e.body;
    return e.reply.KVBuilderProject ? e.reply.KVBuilderProject->id : 0;
}

}  // namespace bw::test
