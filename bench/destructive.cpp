// A yard of 100 bombs among 100 crates, all going off in one physics step (blasts tearing,
// pushing and lighting one another), against the same yard with the bombs left unlit, per frame
// over the blasts' life. Goals: ratio (blasts / unlit) <= 3, and no frame over 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/parts/destructive/Bomb.h"
#include "game/parts/destructive/ExplodeCollider.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

constexpr int kBomb = 55, kCrate = 14;
// Frames measured: a blast lives 0.8 s, 48 frames at the harness's 60 a second.
constexpr int kFrames = 50;

struct Run {
    double mean = 0, worst = 0;
};

// A fresh yard: bombs and crates in turn on a grid, close enough that every blast reaches its
// neighbours. The fuses of all bombs end in the same step when `lit`.
Run Yard(test::GameHarness& game, int bombs, bool lit) {
    auto* world = WorldController::instance;
    world->ClearConfirmed();
    world->SetPlayState(PlayState::Pause, false);
    game.Frames(2);
    // Where the pile helper puts it, from the origin up; the same for both runs.
    test::AddPile(
        *world,
        {.count = bombs * 2, .kinds = {kBomb, kCrate}, .columns = 20, .dx = 1.5f, .dy = 1.5f});
    game.Frames(2);
    world->SetPlayState(PlayState::Play, false);
    game.Frames(2);
    if (lit)
        for (Bomb* b : game.scene().FindAll<Bomb>()) {
            b->IgniteBomb();
            b->fuseTimeLeft = 1e-4f;  // all off at the next step
        }
    Run r;
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        game.Frames(1);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.mean += s / kFrames;
        r.worst = std::max(r.worst, s);
    }
    return r;
}

void BM_HundredBombsInOneStep(benchmark::State& state) {
    Log::SetQuiet(true);
    const int bombs = static_cast<int>(state.range(0));
    test::GameHarness game;
    double with = 0, without = 0, worst = 0;
    int rounds = 0, left = 0, unexploded = 0;
    for (auto _ : state) {
        Run a = Yard(game, bombs, true);
        left += static_cast<int>(game.scene().FindAll<ExplodeCollider>().size());
        unexploded += static_cast<int>(game.scene().FindAll<Bomb>().size());
        Run b = Yard(game, bombs, false);
        with += a.mean;
        without += b.mean;
        worst = std::max(worst, a.worst);
        ++rounds;
    }
    state.counters["ms_per_frame_blasts"] = with / rounds * 1e3;
    state.counters["ms_per_frame_unlit"] = without / rounds * 1e3;
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["blasts_left_after"] = left;
    state.counters["bombs_left_after"] = unexploded;
}

BENCHMARK(BM_HundredBombsInOneStep)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
