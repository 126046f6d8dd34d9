// A free-hand polygon of 2,000 stroke points made into a finished collider: stroke cleaning,
// centring, ear clipping of the mesh, convex decomposition and the fixtures on a body of our
// physics layer. The baseline is plain Box2D given the very same convex pieces, which is the work
// no validation can save. Tearing down is not timed. Goal: the whole road <= 20 ms.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "game/parts/shapes/ShapeBuild.h"

namespace {

using namespace bw;

constexpr int kStrokePoints = 2000;

// A hand's loop: a wobbling radius and a little jitter, ends 0.3 units apart.
std::vector<Vector2> HandLoop() {
    std::vector<Vector2> s;
    for (int i = 0; i < kStrokePoints; ++i) {
        float t = static_cast<float>(i) / kStrokePoints * (6.2831853f - 0.06f);
        float r =
            5 + 0.6f * std::sin(5 * t) + 0.25f * std::sin(17 * t) + 0.01f * std::sin(331.f * i);
        s.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return s;
}

void BM_Plain(benchmark::State& state) {
    ShapeBuild b = ShapeBuilder::FromStroke(HandLoop(), 20);
    for (auto _ : state) {
        auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        b2BodyDef d;
        d.type = b2_dynamicBody;
        b2Body* body = w->CreateBody(&d);
        for (auto& piece : b.pieces) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
            b2PolygonShape s;
            s.Set(v, static_cast<int32>(piece.size()));
            // Made without density and given it afterwards: the body's mass is computed once.
            body->CreateFixture(&s, 0)->SetDensity(1);
        }
        body->ResetMassData();
        benchmark::DoNotOptimize(body->GetMass());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_Ours(benchmark::State& state) {
    const std::vector<Vector2> stroke = HandLoop();
    size_t pieces = 0, triangles = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>();
        ShapeBuild b = ShapeBuilder::FromStroke(stroke, 20);
        Object* o = scene->CreateObject("shape");
        o->transform.SetPosition({b.center.x, b.center.y, 0});
        o->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
        auto* c = o->AddComponent<PolygonCollider2D>();
        c->SetPathCount(static_cast<int>(b.pieces.size()));
        for (size_t i = 0; i < b.pieces.size(); ++i) c->SetPath(static_cast<int>(i), b.pieces[i]);
        Physics2D::Of(*scene).SyncTransforms();
        benchmark::DoNotOptimize(o->GetComponent<Rigidbody2D>()->mass());
        pieces = b.pieces.size();
        triangles = b.triangles.size();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["triangles"] = static_cast<double>(triangles);
}

BENCHMARK(BM_Plain)->Name("plain/fixtures")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours)->Name("ours/stroke_to_collider")->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double plain = times_["plain/fixtures"], ours = times_["ours/stroke_to_collider"];
        if (plain > 0 && ours > 0)
            std::printf(
                "drawn polygon of %d points: %.2f ms (goal <= 20 ms); %.1f x the fixtures alone\n",
                kStrokePoints, ours, ours / plain);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
