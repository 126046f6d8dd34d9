// A machine park of 200 propulsion parts (thrusters, wings and propellers, every switch on)
// playing, per fixed step, against the same bodies with the parts' behaviours switched off.
// Goal: ratio (behaviours / bodies only) <= 1.5.
#include <benchmark/benchmark.h>

#include "bench/BehaviourCost.h"
#include "engine/platform/Log.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

constexpr int kThruster = 29, kPropeller = 28, kWing = 37;

void BM_PropulsionParts(benchmark::State& state) {
    Log::SetQuiet(true);
    const int parts = static_cast<int>(state.range(0));
    test::GameHarness game;
    auto* world = WorldController::instance;
    // High in the sky, spread out: they fly about, pushing and lifting, without meeting.
    test::AddPile(
        *world,
        {.count = parts, .kinds = {kThruster, kWing, kPropeller}, .columns = 20, .dx = 6, .dy = 6});
    game.Frames(2);
    for (Part* p : world->Parts())
        for (const char* name : {"Control Switch", "Control Switch Forward"})
            if (auto s = p->partData->GetSetting(name)) s->Value = 1;
    bench::TimeBehaviours(state, game);
}

BENCHMARK(BM_PropulsionParts)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
