// The community service on loopback: requests per second and latency of a search and of one
// project, on SQLite and on PostgreSQL, each against a static file served by the same server in
// the same process (x_static is the ratio of their rates).
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "engine/platform/Log.h"
#include "server/Crypto.h"
#include "server/Store.h"
#include "tests/server/ServerFixture.h"

namespace {

using namespace bw;
constexpr int kThreads = 8;
// Together these give 8 × 200 = 1,600 requests in each batch, the sample size behind every rate
// and percentile below.
constexpr int kPerThread = 200;

// One running server with its database and its sample community. Get keeps one per back end, so
// the benchmarks of that back end share its data, its login cookie and the static rate they are
// compared with.
struct Service {
    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::CommunityServer> http;
    std::thread thread;
    int port = 0;
    std::string cookie;
    int project = 0;
    double staticRate = 0;
    ~Service() {
        // Stop comes before join because the thread is inside Listen; joining first would wait on
        // a server nobody has told to end. Both happen before the members go, so the thread never
        // outlives the server and store it uses.
        if (http) http->Stop();
        if (thread.joinable()) thread.join();
    }
};

struct Batch {
    double seconds = 0, rate = 0, p50 = 0, p99 = 0;
};

// kThreads keep-alive clients each send kPerThread requests for `path`.
Batch Fire(int port, const std::string& path, const std::string& cookie) {
    // Each client thread writes only to its own inner vector and the outer one is never resized,
    // so no lock is needed and none disturbs the timings.
    std::vector<std::vector<double>> lat(kThreads);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            const httplib::Headers h = {{"Cookie", cookie},
                                        {"Maker", "boxwrightreferencecommunityclient01"}};
            for (int i = 0; i < kPerThread; ++i) {
                const auto a = std::chrono::steady_clock::now();
                auto r = c.Get(path.c_str(), h);
                // A missing reply or any status but 200 ends the whole run, since a quick error
                // would otherwise count as a fast request.
                if (!r || r->status != 200) std::abort();
                lat[t].push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a)
                        .count());
            }
        });
    for (auto& t : threads) t.join();
    Batch b;
    // The time spans starting the threads, connecting and joining, so the rate is that of the
    // whole batch: 1,600 requests in 0.4 s give 4,000 per second.
    b.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    b.rate = all.size() / b.seconds;
    b.p50 = all[all.size() / 2];
    // With 1,600 sorted latencies this is index 1584, and the median above is index 800.
    b.p99 = all[all.size() * 99 / 100];
    return b;
}

// Builds the service on the first call for a back end and returns the same one afterwards. Returns
// null when the PostgreSQL cluster is not ok, which Run turns into a skipped benchmark.
Service* Get(test::Backend backend) {
    static std::map<test::Backend, std::unique_ptr<Service>> services;
    auto& s = services[backend];
    if (s) return s.get();
    server::crypto::Init();
    Log::SetQuiet(true);
    s = std::make_unique<Service>();
    s->dir = std::make_unique<test::TempDir>();
    std::unique_ptr<server::Database> db;
    if (backend == test::Backend::Postgres) {
        auto& pg = test::PgCluster::Shared();
        if (!pg.ok()) {
            // Empties the map entry again, so a later call does not take the half-built service
            // for a finished one.
            s.reset();
            return nullptr;
        }
        db = server::Database::OpenPostgres(pg.NewDatabase(), 16);
    } else {
        db = server::Database::OpenSqlite(*s->dir / "community.sqlite3", 16);
    }
    s->store = std::make_unique<server::Store>(std::move(db));
    s->store->Migrate();
    server::ServerConfig config;
    // Port 0 lets the system pick a free port, so the real number is read back after Bind.
    config.port = 0;
    config.threads = 16;
    s->http = std::make_unique<server::CommunityServer>(*s->store, config);
    s->http->Bind();
    s->port = s->http->port();
    // The raw pointer stays good because the map owns the Service on the heap and its destructor
    // joins this thread.
    s->thread = std::thread([svc = s.get()] { svc->http->Listen(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A community of 300 projects by 10 users, half of them about rovers.
    test::GameClient author(s->port, config.clientKey);
    author.SignUp("bench", "bench@example.org", "bench password");
    s->cookie = author.cookie;
    const std::string file = test::SampleProjectFile(), picture = test::SamplePng();
    for (int i = 0; i < 300; ++i) {
        auto e = author.PostCreateProject((i % 2 ? "Rover " : "Crane ") + std::to_string(i),
                                          "A machine to try.", file, picture);
        // Ends up as the id of the last project created; a reply without a project keeps the
        // earlier id.
        s->project = e.reply.KVBuilderProject ? e.reply.KVBuilderProject->id : s->project;
    }
    Fire(s->port, "/style.css", s->cookie);  // warm up
    return s.get();
}

void Run(benchmark::State& state, test::Backend backend, const std::string& which) {
    Service* s = Get(backend);
    if (!s) {
        state.SkipWithError("PostgreSQL is not installed");
        return;
    }
    const std::string path = which == "search" ? "/kvb_projects.xml?search=rover&s=t&v=1.46&page=2"
                             : which == "project"
                                 ? "/kvb_projects/" + std::to_string(s->project) + ".xml"
                                 : "/style.css";
    Batch sum;
    int n = 0;
    for (auto _ : state) {
        Batch b = Fire(s->port, path, s->cookie);
        // Reports only the batch's own time, as the benchmarks are registered with UseManualTime.
        state.SetIterationTime(b.seconds);
        sum.rate += b.rate;
        sum.p50 += b.p50;
        sum.p99 += b.p99;
        ++n;
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
    state.counters["req_per_s"] = sum.rate / n;
    // This is the mean of the batches' medians, not the median of all requests pooled; p99 is
    // averaged the same way.
    state.counters["p50_us"] = sum.p50 / n;
    state.counters["p99_us"] = sum.p99 / n;
    // The static file runs first for each back end; the others are measured against it.
    if (which == "static") s->staticRate = sum.rate / n;
    // With a static rate of 8,000 per second, a search at 2,000 shows 0.25; the static run itself
    // shows 1.
    state.counters["x_static"] = sum.rate / n / s->staticRate;
}

void Register() {
    for (auto [backend, name] : {std::pair{test::Backend::Sqlite, "Sqlite"},
                                 std::pair{test::Backend::Postgres, "Postgres"}})
        for (const char* which : {"static", "search", "project"})
            benchmark::RegisterBenchmark((std::string("BM_Server/") + name + "/" + which).c_str(),
                                         [backend, which = std::string(which)](
                                             benchmark::State& st) { Run(st, backend, which); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
}
// Initialising this constant runs Register before main starts, so the benchmarks are known when
// the library looks for them.
const int registered = (Register(), 0);

}  // namespace

BENCHMARK_MAIN();
