// Restoring a project with LoadSave: a 1,000-part and a 10,000-part world, into a world that
// already holds the same parts (undo, rewind of a loaded file) and into an empty world (opening a
// file). The second argument 1 adds the frame that initialises and freezes new parts.
// Goal: the 10,000-part case within 12 × the 1,000-part case (near-linear).
// Restores into the same parts are timed two ways. Back to back, the 1,000-part world (about
// 3 MB touched) stays in the processor's caches between repeats while the 10,000-part one
// cannot, so that ratio is mostly the cache's. "Cold" first evicts the caches, as the frames and
// drawing between a player's undo steps do, so both sizes start from memory and the ratio shows
// how the restore's own cost grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/library/PartsLibrary.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

struct World {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    WorldController* world;
    World() {
        world = test::AddWorld(*scene).world;
        scene->Frame(0.02f);
    }
    void Fill(int n) {
        // Beams, blocks, shapes and wheels on a grid, apart so that nothing touches.
        test::AddPile(*world, {.count = n});
        scene->Frame(0.02f);
    }
    std::shared_ptr<WorldData> Capture() const {
        auto d = std::make_shared<WorldData>();
        for (Part* p : scene->FindAll<Part>()) d->partsData.push_back(p->partData->Copy());
        return d;
    }
};

// Reads and writes a buffer larger than the caches, so that what a restore touches comes from
// memory: an undo or a rewind follows other work (frames, drawing), not another restore.
void EvictCaches() {
    static std::vector<char> junk(256u << 20, 1);
    for (size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
    benchmark::DoNotOptimize(junk.data());
}

void RestoreIntoSameParts(benchmark::State& state, bool cold) {
    Log::SetQuiet(true);
    World w;
    w.Fill(static_cast<int>(state.range(0)));
    auto data = w.Capture();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictCaches();
            state.ResumeTiming();
        }
        w.world->LoadSave(data);
        if (state.range(1)) w.scene->Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadSaveIntoSameParts(benchmark::State& state) { RestoreIntoSameParts(state, false); }
void BM_LoadSaveColdIntoSameParts(benchmark::State& state) { RestoreIntoSameParts(state, true); }

void BM_LoadSaveIntoEmptyWorld(benchmark::State& state) {
    Log::SetQuiet(true);
    std::shared_ptr<WorldData> data;
    {
        World source;
        source.Fill(static_cast<int>(state.range(0)));
        data = source.Capture();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>();
        state.ResumeTiming();
        w->world->LoadSave(data);
        w->scene->Frame(0.02f);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both sizes, each with and without the frame.
void SizesWithAndWithoutFrame(benchmark::internal::Benchmark* b) {
    for (int frame : {1, 0})
        for (int parts : {1000, 10000}) b->Args({parts, frame});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadSaveIntoSameParts)->Apply(SizesWithAndWithoutFrame);
BENCHMARK(BM_LoadSaveColdIntoSameParts)->Apply(SizesWithAndWithoutFrame);
BENCHMARK(BM_LoadSaveIntoEmptyWorld)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
