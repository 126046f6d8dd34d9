#pragma once
// What the part benchmarks share: a world that plays, timed per fixed step with every part's
// behaviour on and then with the same bodies and their behaviours off.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "tests/support/GameHarness.h"

namespace bw::bench {

/// Seconds per frame of `frames` frames (one physics step each at the harness's frame time).
inline double SecondsPerFrame(test::GameHarness& game, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    game.Frames(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

/// Switches every part's behaviour on or off; the bodies stay as they are.
inline void Behaviours(bool on) {
    for (Part* p : WorldController::instance->Parts()) p->SetEnabled(on);
}

/// Plays the world, then per benchmark round times 60 steps with the behaviours and 60 without;
/// reports both per step, their ratio and the number of parts.
inline void TimeBehaviours(benchmark::State& state, test::GameHarness& game) {
    if (auto* sim = SimulationControlUI::instance) sim->Play(true);
    game.Frames(10);
    double with = 0, without = 0;
    int rounds = 0;
    for (auto _ : state) {
        Behaviours(true);
        with += SecondsPerFrame(game, 60);
        Behaviours(false);
        without += SecondsPerFrame(game, 60);
        ++rounds;
    }
    Behaviours(true);
    state.counters["ms_per_step_behaviours"] = with / rounds * 1e3;
    state.counters["ms_per_step_bodies_only"] = without / rounds * 1e3;
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["parts"] = static_cast<double>(WorldController::instance->Parts().size());
}

}  // namespace bw::bench
