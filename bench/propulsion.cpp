// A machine park of 200 propulsion parts (thrusters, wings and propellers, every switch on)
// playing, per fixed step, against the same bodies with the parts' behaviours switched off.
// Goal: ratio (behaviours / bodies only) <= 1.5.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/platform/Log.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

constexpr int kThruster = 29, kPropeller = 28, kWing = 37;

// Seconds per frame of `frames` frames (one physics step each at the harness's frame time).
double Time(test::GameHarness& game, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    game.Frames(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void Behaviours(bool on) {
    for (Part* p : WorldController::instance->Parts()) p->SetEnabled(on);
}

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
    if (auto* sim = SimulationControlUI::instance) sim->Play(true);
    game.Frames(10);
    double with = 0, without = 0;
    int rounds = 0;
    for (auto _ : state) {
        Behaviours(true);
        with += Time(game, 60);
        Behaviours(false);
        without += Time(game, 60);
        ++rounds;
    }
    Behaviours(true);
    state.counters["ms_per_step_behaviours"] = with / rounds * 1e3;
    state.counters["ms_per_step_bodies_only"] = without / rounds * 1e3;
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["parts"] = static_cast<double>(world->Parts().size());
}

BENCHMARK(BM_PropulsionParts)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
