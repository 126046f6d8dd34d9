#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "Process.h"
#include "ServerFixture.h"
#include "game/project/ProjectFile.h"
#include "server/Crypto.h"

namespace bw::test {
namespace {

constexpr int kClients = 200;
// Five clients per account: each account votes from five places at once, so one vote per user
// is tested under contention (and 40 password hashes keep the start short on two cores).
constexpr int kClientsPerAccount = 5;
constexpr const char* kKey = "boxwrightreferencecommunityclient01";

// How long the load runs. A short run by default; BW_SOAK_SECONDS=60 gives the full minute.
int LoadSeconds(int fallback) {
    const char* s = std::getenv("BW_SOAK_SECONDS");
    return s ? std::max(1, std::atoi(s)) : fallback;
}

struct Ledger {
    std::mutex m;
    std::map<int, std::string> published;                // acknowledged: id → title
    std::map<std::pair<int, int>, std::set<int>> voted;  // (account, project) → acknowledged values
    std::set<int> uncertain;  // projects with a vote whose outcome is unknown
    std::atomic<int> requests{0}, failures{0}, publishes{0}, votes{0}, searches{0};
};

class Load {
public:
    Load(int port, Ledger& ledger, std::vector<GameClient>& clients)
        : port_(port), ledger_(ledger), clients_(clients) {}

    // Every client publishes, votes and searches until the deadline (or until the server is gone
    // for good), then stops: bounded in count and in time.
    void Run(std::chrono::steady_clock::time_point until) {
        std::vector<std::thread> threads;
        for (int i = 0; i < int(clients_.size()); ++i)
            threads.emplace_back([this, i, until] { Client(i, until); });
        for (auto& t : threads) t.join();
    }

private:
    void Client(int i, std::chrono::steady_clock::time_point until) {
        std::mt19937 rng(uint32_t(i) * 7919u + 1);
        GameClient& c = clients_[i];
        const std::string file = SampleProjectFile(), picture = SamplePng(16, 16);
        int n = 0;
        while (std::chrono::steady_clock::now() < until) {
            const int roll = int(rng() % 10);
            ++ledger_.requests;
            if (roll < 2) {
                const std::string title = "load " + std::to_string(i) + "-" + std::to_string(n++);
                Exchange e = c.PostCreateProject(title, "under load", file, picture);
                if (e.status == 200 && e.reply.KVBuilderProject) {
                    std::lock_guard l(ledger_.m);
                    ledger_.published[e.reply.KVBuilderProject->id] = title;
                    ++ledger_.publishes;
                } else {
                    ++ledger_.failures;
                }
            } else if (roll < 6) {
                int target = 0;
                {
                    std::lock_guard l(ledger_.m);
                    if (ledger_.published.empty()) continue;
                    auto it = ledger_.published.begin();
                    std::advance(it, rng() % ledger_.published.size());
                    target = it->first;
                }
                const int value = rng() % 3 == 0 ? 2 : 1;
                Exchange e = c.GETSecure("/kvb_projects/" + std::to_string(target) +
                                         (value == 1 ? "/vote_up.xml" : "/vote_down.xml"));
                std::lock_guard l(ledger_.m);
                if (e.status == 200) {
                    ledger_.voted[{i / kClientsPerAccount, target}].insert(value);
                    ++ledger_.votes;
                } else {
                    ledger_.uncertain.insert(target);
                    ++ledger_.failures;
                }
            } else {
                Exchange e = c.GETSecure(
                    "/kvb_projects.xml?search=load&s=" + std::string(roll % 2 ? "t" : "v") +
                    "&v=1.46&page=" + std::to_string(1 + rng() % 5));
                if (e.status == 200 && e.parsed)
                    ++ledger_.searches;
                else
                    ++ledger_.failures;
            }
            if (ledger_.failures > 0 && c.GETSecure("/robots.txt").status == 0) {
                // The server is down: wait a little for it to come back rather than spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }

    int port_;
    Ledger& ledger_;
    std::vector<GameClient>& clients_;
};

class ReliabilityTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server::crypto::Init());
        if (GetParam() == Backend::Postgres) {
            PgCluster& pg = PgCluster::Shared();
            if (!pg.ok()) GTEST_SKIP() << pg.skipReason;
            args = {"--database", pg.NewDatabase()};
        } else {
            args = {"--data", dir.path()};
        }
        args.insert(args.end(), {"--port", "0", "--threads", "24"});
    }

    std::unique_ptr<ServerProcess> StartServer() {
        auto s = std::make_unique<ServerProcess>(args);
        EXPECT_TRUE(s->running());
        return s;
    }

    std::vector<GameClient> SignUpAll(int port) {
        std::vector<GameClient> clients;
        for (int i = 0; i < kClients; ++i) clients.emplace_back(port, kKey);
        std::vector<std::thread> threads;
        std::atomic<int> next{0};
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                for (int a; (a = next++) < kClients / kClientsPerAccount;) {
                    GameClient& first = clients[a * kClientsPerAccount];
                    Exchange e = first.SignUp("load" + std::to_string(a),
                                              "load" + std::to_string(a) + "@example.org",
                                              "password" + std::to_string(a));
                    EXPECT_EQ(e.status, 200) << e.body;
                    for (int k = 1; k < kClientsPerAccount; ++k)
                        clients[a * kClientsPerAccount + k].cookie = first.cookie;
                }
            });
        for (auto& t : threads) t.join();
        return clients;
    }

    // Every acknowledged publish is there, whole; each account's vote counts once, and where
    // all of an account's acknowledged votes agree, as that value.
    void CheckLedger(int port, Ledger& ledger, bool votesExact) {
        std::vector<std::pair<int, std::string>> published(ledger.published.begin(),
                                                           ledger.published.end());
        std::map<int, std::array<int, 3>> expect;  // project → voters, known up, known down
        for (const auto& [key, values] : ledger.voted) {
            auto& e = expect[key.second];
            ++e[0];
            if (values.size() == 1) ++e[*values.begin()];
        }
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
            threads.emplace_back([&] {
                GameClient reader(port, kKey);
                for (size_t i; (i = next++) < published.size();) {
                    const auto& [id, title] = published[i];
                    Exchange e = reader.GET("/kvb_projects/" + std::to_string(id) + ".xml");
                    ASSERT_EQ(e.status, 200) << "acknowledged publish " << id << " lost";
                    EXPECT_EQ(e.reply.KVBuilderProject->title, title);
                    Exchange f = reader.GET("/kvb_projects/" + std::to_string(id) + "/project.kvb");
                    ASSERT_EQ(f.status, 200);
                    EXPECT_TRUE(ProjectFile::Decode(reinterpret_cast<const uint8_t*>(f.body.data()),
                                                    f.body.size())
                                    .ok());
                    const KVBuilderProject& p = *e.reply.KVBuilderProject;
                    const auto want =
                        expect.count(id) ? expect.at(id) : std::array<int, 3>{0, 0, 0};
                    if (votesExact || !ledger.uncertain.count(id)) {
                        EXPECT_EQ(p.upvotes + p.downvotes, want[0]) << "project " << id;
                        EXPECT_GE(p.upvotes, want[1]) << "project " << id;
                        EXPECT_GE(p.downvotes, want[2]) << "project " << id;
                    }
                    EXPECT_LE(p.upvotes + p.downvotes, kClients / kClientsPerAccount)
                        << "more votes than voters";
                }
            });
        for (auto& t : threads) t.join();
    }

    TempDir dir;
    std::vector<std::string> args;
};

TEST_P(ReliabilityTest, TwoHundredClientsLoseNoPublishAndDoubleNoVote) {
    auto server = StartServer();
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<GameClient> clients = SignUpAll(server->port());
    std::printf("[ load ] %d accounts in %.1f s\n", kClients / kClientsPerAccount,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    Ledger ledger;
    const int seconds = LoadSeconds(8);
    const auto start = std::chrono::steady_clock::now();
    Load(server->port(), ledger, clients).Run(start + std::chrono::seconds(seconds));
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, seconds + 30) << "the load must end in time";
    EXPECT_EQ(ledger.failures.load(), 0);
    EXPECT_GT(ledger.publishes.load(), 0);
    EXPECT_GT(ledger.votes.load(), 0);
    const auto checked = std::chrono::steady_clock::now();
    CheckLedger(server->port(), ledger, true);
    std::printf("[ load ] checked in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - checked).count());
    std::printf(
        "[ load ] %d clients, %.1f s: %d requests (%.0f/s), %d publishes, %d votes, %d searches\n",
        kClients, took, ledger.requests.load(), ledger.requests.load() / took,
        ledger.publishes.load(), ledger.votes.load(), ledger.searches.load());
}

TEST_P(ReliabilityTest, KillNineDuringLoadKeepsEveryAcknowledgedPublish) {
    auto server = StartServer();
    std::vector<GameClient> clients = SignUpAll(server->port());
    Ledger ledger;
    const int seconds = std::max(4, LoadSeconds(8) / 2);
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 500));
        server->Signal(SIGKILL);
    });
    Load(server->port(), ledger, clients)
        .Run(std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    killer.join();
    const size_t acknowledged = ledger.published.size();
    EXPECT_GT(acknowledged, 0u);
    EXPECT_GT(ledger.failures.load(), 0) << "the kill happened during the load";

    auto again = StartServer();
    ASSERT_TRUE(again->running());
    CheckLedger(again->port(), ledger, false);
    if (GetParam() == Backend::Sqlite) {
        auto db = server::Database::OpenSqlite(dir / "community.sqlite3", 1);
        db->Read([](server::Connection& c) {
            EXPECT_EQ(c.Exec("PRAGMA integrity_check").Str(0, 0), "ok");
            EXPECT_TRUE(c.Exec("PRAGMA foreign_key_check").empty());
            // The vote counts agree with the votes.
            server::Rows r = c.Exec(
                "SELECT COUNT(*) FROM projects p WHERE p.upvotes <> (SELECT COUNT(*) FROM votes v "
                "WHERE "
                "v.project_id = p.id AND v.value = 1)");
            EXPECT_EQ(r.Int(0, 0), 0);
        });
    }
    std::printf("[ kill ] %zu acknowledged publishes all readable after kill -9 and restart\n",
                acknowledged);
}

INSTANTIATE_TEST_SUITE_P(Backends, ReliabilityTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace bw::test
