// The editor's press with 2,000 parts in the world: the point query under the pointer (select
// tool) and the joint tool's press that joins two overlapping parts, against the bare engine
// overlap query at the same point as the baseline. Goal: each press ≤ 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/ToolUI.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/library/PartsLibrary.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

constexpr int kParts = 2000;

/// 2,000 crates on a 50 × 40 grid, each overlapping its right neighbour, with the editor.
struct World {
    Scene scene;
    ClickController* cc = nullptr;
    ToolUI* ui = nullptr;
    WorldController* world = nullptr;
    World() {
        world = test::AddWorld(scene).world;
        JointSystem::Install(*world);
        Object* cam = scene.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        ui = scene.CreateObject("Tool UI")->AddComponent<ToolUI>();
        cc = cam->AddComponent<ClickController>();
        cc->toolsUI = ui;
        cc->mouseJoint = scene.CreateObject("Mouse Joint")->AddComponent<MouseJoint>();
        Scene* sc = &scene;
        cc->makeJoint = [sc](NewJointType t, const std::vector<Rigidbody2D*>& b,
                             const std::vector<Collider2D*>& c, Vector3 p) {
            return JointHelper::CreateJoint(*sc, t, b, c, {p.x, p.y});
        };
        test::AddPile(*world,
                      {.count = kParts, .kinds = {14}, .columns = 50, .dx = 0.8f, .dy = 1.5f});
        for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
    }
};

World& Shared() {
    static World w;
    return w;
}

// The press point lies where crates 0 and 1 of the middle row overlap.
const Vector3 kPoint{20 * 0.8f + 0.4f, 20 * 1.5f, 0};

void BM_EngineOverlap(benchmark::State& state) {
    World& w = Shared();
    Physics2D& p = Physics2D::Of(w.scene);
    for (auto _ : state) benchmark::DoNotOptimize(p.OverlapPointAll({kPoint.x, kPoint.y}));
}

void BM_PointQueryPress(benchmark::State& state) {
    World& w = Shared();
    w.ui->toolMode = ToolMode::Select;
    for (auto _ : state) w.cc->ClickCast2D(kPoint, true);
}

void BM_JointPress(benchmark::State& state) {
    World& w = Shared();
    w.ui->toolMode = ToolMode::DrawJoint;
    w.ui->jointType = NewJointType::Wheel;
    for (auto _ : state) {
        w.cc->ClickCast2D(kPoint, true);
        state.PauseTiming();
        // Each press makes a new joint; take it away again so every press finds the same world.
        for (DynamicJoint* dj : w.scene.FindAll<DynamicJoint>()) dj->DestroySelf();
        w.scene.RemoveDestroyed();
        state.ResumeTiming();
    }
    w.ui->toolMode = ToolMode::MoveCamera;
}

BENCHMARK(BM_EngineOverlap);
BENCHMARK(BM_PointQueryPress);
BENCHMARK(BM_JointPress);

}  // namespace

BENCHMARK_MAIN();
