// Our 2D physics layer against plain Box2D on the same scenes, stepped the same number of times:
// a 50-row pyramid of 1,275 boxes settling on the ground and a 500-link hinge chain swinging from
// a pin. Each iteration builds the scene untimed and times 120 fixed steps (2.4 s of play).
// The "interleaved" runs alternate plain and ours, each built afresh, so that a busy machine
// slows both alike; their median ratio is the figure. Goal: ours / plain <= 1.05 for both.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace {

using namespace bw;

constexpr int kRows = 50;
constexpr int kLinks = 500;
constexpr int kSteps = 120;
constexpr float kDt = 0.02f;

// Where the pyramid's boxes go: row r has kRows - r boxes of 1 × 1, each row shifted half a box.
template <class F>
void PyramidBoxes(F&& f) {
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kRows - r; ++i) f(-kRows / 2.f + r * 0.5f + i + 0.5f, 0.5f + r * 1.0f);
}

// ---- plain Box2D ----

std::unique_ptr<b2World> PlainPyramid() {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape ground;
    ground.SetAsBox(60, 0.5f);
    w->CreateBody(&gd)->CreateFixture(&ground, 0);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    PyramidBoxes([&](float x, float y) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(x, y);
        d.angularDamping = 0.05f;
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        w->CreateBody(&d)->CreateFixture(&fd);
    });
    return w;
}

std::unique_ptr<b2World> PlainChain() {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    b2Body* prev = w->CreateBody(&gd);
    b2PolygonShape link;
    link.SetAsBox(0.5f, 0.125f);
    for (int i = 0; i < kLinks; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(i + 0.5f, 20);
        d.angularDamping = 0.05f;
        b2Body* b = w->CreateBody(&d);
        b2FixtureDef fd;
        fd.shape = &link;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        b2RevoluteJointDef jd;
        jd.Initialize(prev, b, b2Vec2(static_cast<float>(i), 20));
        w->CreateJoint(&jd);
        prev = b;
    }
    return w;
}

template <std::unique_ptr<b2World> (*Build)()>
void BM_Plain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = Build();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) w->Step(kDt, 8, 3);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// ---- our layer, through the scene's fixed step ----

std::unique_ptr<Scene> OurPyramid() {
    auto s = std::make_unique<Scene>();
    Object* g = s->CreateObject("ground");
    g->transform.SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({120, 1});
    PyramidBoxes([&](float x, float y) {
        Object* o = s->CreateObject("box");
        o->transform.SetPosition({x, y, 0});
        o->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
        o->AddComponent<BoxCollider2D>();
    });
    Physics2D::Of(*s).SyncTransforms();
    return s;
}

std::unique_ptr<Scene> OurChain() {
    auto s = std::make_unique<Scene>();
    Rigidbody2D* prev = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        Object* o = s->CreateObject("link");
        o->transform.SetPosition({i + 0.5f, 20, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetUseAutoMass(true);
        o->AddComponent<BoxCollider2D>()->SetSize({1, 0.25f});
        auto* h = o->AddComponent<HingeJoint2D>();
        h->SetAnchor({-0.5f, 0});
        h->SetConnectedBody(prev);
        prev = rb;
    }
    Physics2D::Of(*s).SyncTransforms();
    return s;
}

template <std::unique_ptr<Scene> (*Build)()>
void BM_Ours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = Build();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) s->RunFixedStep();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class Build, class StepAll>
double TimeOnce(Build&& build, StepAll&& step) {
    auto world = build();
    auto t0 = std::chrono::steady_clock::now();
    step(*world);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    world.reset();
    return s;
}

// Plain, ours, plain, ours … in one iteration: the medians of both times and of the pairwise
// ratios. "solver" is the median share of Box2D's own step inside ours against plain's whole
// time: ratio − solver is what our layer adds around the step.
template <std::unique_ptr<b2World> (*Plain)(), std::unique_ptr<Scene> (*Ours)()>
void BM_Interleaved(benchmark::State& state) {
    const int pairs = static_cast<int>(state.range(0));
    std::vector<double> plain, ours, ratio, solver;
    for (auto _ : state) {
        for (int r = 0; r < pairs; ++r) {
            double a = TimeOnce(Plain, [](b2World& w) {
                for (int i = 0; i < kSteps; ++i) w.Step(kDt, 8, 3);
            });
            double inBox2D = 0;
            double b = TimeOnce(Ours, [&](Scene& s) {
                const Physics2D& physics = Physics2D::Of(s);
                for (int i = 0; i < kSteps; ++i) {
                    s.RunFixedStep();
                    inBox2D += physics.lastStepSeconds();
                }
            });
            plain.push_back(a);
            ours.push_back(b);
            ratio.push_back(b / a);
            solver.push_back(inBox2D / a);
        }
    }
    state.counters["plain_ms"] = Median(plain) * 1e3;
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["ratio"] = Median(ratio);
    state.counters["solver"] = Median(solver);
}

BENCHMARK(BM_Interleaved<PlainPyramid, OurPyramid>)
    ->Name("interleaved/pyramid")
    ->Arg(7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interleaved<PlainChain, OurChain>)
    ->Name("interleaved/chain")
    ->Arg(15)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain<PlainPyramid>)->Name("plain/pyramid")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours<OurPyramid>)->Name("ours/pyramid")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain<PlainChain>)->Name("plain/chain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours<OurChain>)->Name("ours/chain")->Unit(benchmark::kMillisecond);

// Prints the ratios the goal is stated in, from the runs above.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (auto it = r.counters.find("ratio"); it != r.counters.end())
                interleaved_[r.run_name.function_name] = it->second;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* scene : {"pyramid", "chain"}) {
            double plain = times_[std::string("plain/") + scene];
            double ours = times_[std::string("ours/") + scene];
            if (plain > 0 && ours > 0)
                std::printf("physics ratio %s, separate runs (ours / plain Box2D): %.3f\n", scene,
                            ours / plain);
            auto it = interleaved_.find(std::string("interleaved/") + scene);
            if (it != interleaved_.end())
                std::printf(
                    "physics ratio %s, interleaved median (ours / plain Box2D): %.3f "
                    "(goal <= 1.05)\n",
                    scene, it->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> interleaved_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
