// Making a joint under the pointer: the point query at the press and the joint record, hinges and
// joint object for the parts found there, in a world of 2,000 parts (pairs of overlapping beams),
// against the same press in a world of 20 parts. Each press joins a fresh pair; the joints made
// are removed outside the timing. Goal: ≤ 1 ms per press with 2,000 parts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/library/PartsLibrary.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

void BM_JointUnderPointer(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    auto* world = test::AddWorld(scene).world;
    JointSystem::Install(*world);
    scene.Frame(0.02f);
    const int pairs = static_cast<int>(state.range(0)) / 2;
    std::vector<Vector2> points;
    for (int i = 0; i < pairs; ++i) {
        float x = static_cast<float>(i % 50) * 10, y = static_cast<float>(i / 50) * 10;
        world->CreatePart(0, {x, y, 0});
        world->CreatePart(0, {x + 1, y, 0});
        points.push_back({x + 0.5f, y});
    }
    scene.Frame(0.02f);
    size_t next = 0;
    for (auto _ : state) {
        Vector2 p = points[next++ % points.size()];
        std::vector<Rigidbody2D*> bodies;
        std::vector<Collider2D*> colliders;
        for (Collider2D* c : Physics2D::Of(scene).OverlapPointAll(p)) {
            if (c->isTrigger() || !c->object()->GetComponentInParent<Part>()) continue;
            colliders.push_back(c);
            bodies.push_back(c->attachedRigidbody());
        }
        auto joint = JointHelper::CreateJoint(scene, NewJointType::Wheel, bodies, colliders, p);
        benchmark::DoNotOptimize(joint);
        state.PauseTiming();
        JointSystem::Get()->GetDynamicJoint(*joint)->DestroySelf();
        scene.RemoveDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JointUnderPointer)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
