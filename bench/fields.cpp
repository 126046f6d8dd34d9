// 100 hover pads floating over water and 100 electromagnets each pulling a metal ball, every
// switch on, playing, per fixed step against the same bodies with the parts' behaviours switched
// off (the pads then sink and the balls drop: bodies at rest cost less than hovering ones).
// Goal: at most 1 ms per step with the behaviours, ratio (behaviours / bodies only) reported.
// Most of the difference is the pads' rays: every query first brings the whole physics world up
// to date, so it grows with the size of the world.
#include <benchmark/benchmark.h>

#include "bench/BehaviourCost.h"
#include "engine/platform/Log.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace bw;

constexpr int kMagnet = 61, kHoverPad = 64, kMetalBall = 17;
constexpr float kWater = 150;

void BM_FieldParts(benchmark::State& state) {
    Log::SetQuiet(true);
    const int pairs = static_cast<int>(state.range(0)) / 2;
    test::GameHarness game;
    auto* world = WorldController::instance;
    // Water everywhere, high above the land: the pads have one flat surface under them.
    EnvironmentData e = world->environmentDatas.at(0);
    e.waterLevel = kWater;
    world->environmentDatas.push_back(e);
    world->SetEnvironment(static_cast<int>(world->environmentDatas.size()) - 1);
    game.Frames(2);
    for (int i = 0; i < pairs; ++i) {
        float x = static_cast<float>(i) * 3;
        world->CreatePart(kHoverPad, {x, kWater + 1.5f, 0});
        // Each magnet well clear of its neighbours, with its ball hanging in its reach.
        float mx = static_cast<float>(i) * 10;
        world->CreatePart(kMagnet, {mx, kWater + 60, 0});
        world->CreatePart(kMetalBall, {mx, kWater + 57.5f, 0});
    }
    game.Frames(2);
    for (Part* p : world->Parts()) {
        if (auto s = p->partData->GetSetting("Control Switch")) s->Value = 1;
        if (p->partData->PartPrefab == kMagnet)
            p->partData->GetSetting("Fixed Position")->Value = 1;
    }
    bench::TimeBehaviours(state, game);
}

BENCHMARK(BM_FieldParts)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
