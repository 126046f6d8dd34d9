// Ropes in play: 500 ropes between 1,000 beams (each beam hangs from a pinned one on a rope and
// swings), one frame of one fixed step each, against the same beams joined by plain distance
// joints of the same length with no rope object at all. The rope's frame work (following its
// bodies, placing the cord and the knots) is what the ratio weighs. Each run builds its world
// untimed and times 120 frames; runs alternate rope and plain so a busy machine slows both
// alike, and the median ratio is the figure. Goal: ropes / plain <= 1.3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

constexpr int kRopes = 500;
constexpr int kFrames = 120;
constexpr float kLength = 2;

struct World {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    WorldController* world = nullptr;
};

// 500 pairs on a grid: a pinned beam and a free one hanging 2 below it, pushed sideways so it
// swings.
World Build(bool ropes) {
    World w;
    test::WorldSetup setup = test::AddWorld(*w.scene);
    w.world = setup.world;
    w.scene->Frame(0.02f);
    std::vector<std::pair<Part*, Part*>> pairs;
    for (int i = 0; i < kRopes; ++i) {
        float x = static_cast<float>(i % 50) * 8, y = 100 + static_cast<float>(i / 50) * 8;
        Part* top = w.world->CreatePart(0, {x, y, 0});
        Part* load = w.world->CreatePart(0, {x + 1, y - kLength, 0});
        pairs.push_back({top, load});
    }
    w.scene->Frame(0.02f);
    for (auto [top, load] : pairs) {
        Rigidbody2D* a = top->partBodies.at(0).get();
        Rigidbody2D* b = load->partBodies.at(0).get();
        top->constraintsList[0] = RigidbodyConstraints2D::FreezeAll;
        Vector2 pa = a->position(), pb = b->position();
        if (ropes) {
            auto d = std::make_shared<RopeData>();
            d->rope_id = w.world->GenerateUniqueID("rope");
            d->SetKnot1(RopeType::Rope, top->partData->pid, 0, pa, a->rotation(), {pa.x, pa.y, 0});
            d->SetKnot2(load->partData->pid, 0, pb, b->rotation(), {pb.x, pb.y, 0});
            w.world->ropesDataList.push_back(d);
            Object* o = w.scene->Instantiate(setup.prefabs->RopePrefab);
            o->GetComponent<RopeLink>()->BuildFromData(d);
        } else {
            auto* j = a->object()->AddComponent<DistanceJoint2D>();
            j->SetConnectedBody(b);
            j->SetEnableCollision(true);
            j->SetAutoConfigureConnectedAnchor(false);
            j->SetAnchor({0, 0});
            j->SetConnectedAnchor({0, 0});
            j->SetDistance((pb - pa).magnitude());
            j->SetMaxDistanceOnly(true);
        }
    }
    w.world->SetPlayState(PlayState::Play, false);
    w.scene->Frame(0.02f);
    for (auto [top, load] : pairs) load->partBodies.at(0)->SetVelocity({3, 0});
    return w;
}

double TimeFrames(bool ropes) {
    World w = Build(ropes);
    float dt = w.scene->time.fixedDeltaTime;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) w.scene->Frame(dt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_RopesAgainstPlainJoints(benchmark::State& state) {
    Log::SetQuiet(true);
    std::vector<double> plain, ropes, ratio;
    for (auto _ : state) {
        for (int r = 0; r < state.range(0); ++r) {
            double a = TimeFrames(false);
            double b = TimeFrames(true);
            plain.push_back(a);
            ropes.push_back(b);
            ratio.push_back(b / a);
        }
    }
    state.counters["plain_ms_per_step"] = Median(plain) * 1e3 / kFrames;
    state.counters["ropes_ms_per_step"] = Median(ropes) * 1e3 / kFrames;
    state.counters["ratio"] = Median(ratio);
    std::printf(
        "ropes ratio, interleaved median (500 ropes / 500 plain distance joints): %.3f "
        "(goal <= 1.3)\n",
        Median(ratio));
}
BENCHMARK(BM_RopesAgainstPlainJoints)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
