// Recording an undo step (AddSave) of a 1,000-part world: time per step, and the size of the
// captured graph per step, counted two ways: "file_bytes" is its project-file encoding and
// "record_bytes" an estimate of what the copied records occupy in memory (objects, control
// blocks of the shared records, strings and arrays by capacity; joints and ropes are shared with
// the live world and cost nothing).
// Steps share the records of parts that did not change, so "added_bytes" is what one more step
// of an unchanged world costs the history.
// Baseline in the same run: copying every part's record alone (what a first capture costs), with
// "heap_bytes" the heap those copies really take.
// Goal: ≤ 2 ms and ≤ 2 MB per step.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/history/WorldCapture.h"
#include "game/library/PartsLibrary.h"
#include "game/project/ProjectFile.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

// Resident memory of this process, bytes.
size_t ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t Bytes(const WorldData& w) {
    size_t n = StepFrameBytes(w);
    for (auto& p : w.partsData)
        if (p) n += RecordBytes(*p);
    return n;
}

struct World {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    WorldController* world;
    SimulationControlUI* sim;
    World() {
        world = test::AddWorld(*scene).world;
        sim = scene->CreateObject("Simulation Control")->AddComponent<SimulationControlUI>();
        scene->Frame(0.02f);
    }
    void Fill(int n) {
        // Beams, blocks, shapes and wheels on a grid, apart so that nothing touches.
        test::AddPile(*world, {.count = n});
        scene->Frame(0.02f);
    }
};

void BM_AddSave(benchmark::State& state) {
    Log::SetQuiet(true);
    World w;
    w.Fill(static_cast<int>(state.range(0)));
    size_t steps = 0;
    for (auto _ : state) {
        w.sim->AddSave();
        // Keep the history short so memory stays flat over the run.
        if (++steps % 16 == 0) {
            state.PauseTiming();
            w.sim->saves.erase(w.sim->saves.begin(), w.sim->saves.end() - 1);
            state.ResumeTiming();
        }
    }
    const WorldData& step = *w.sim->saves.back();
    auto encoded = ProjectFile::Encode(step);
    state.counters["file_bytes"] = encoded ? static_cast<double>(encoded->size()) : -1;
    // A step on its own, and what one more step of the unchanged world adds to the history.
    state.counters["record_bytes"] = static_cast<double>(Bytes(step));
    size_t before = w.sim->historyBytes();
    w.sim->AddSave();
    state.counters["added_bytes"] = static_cast<double>(w.sim->historyBytes() - before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyRecordsBaseline(benchmark::State& state) {
    Log::SetQuiet(true);
    World w;
    w.Fill(static_cast<int>(state.range(0)));
    std::vector<Part*> parts = w.world->Parts();
    for (auto _ : state) {
        std::vector<std::shared_ptr<PartData>> copies;
        copies.reserve(parts.size());
        for (Part* p : parts) copies.push_back(p->partData->Copy());
        benchmark::DoNotOptimize(copies.data());
    }
    // What the copies really take from the heap, allocator overhead included (outside the timing:
    // asking the allocator walks its lists).
    const size_t before = mallinfo2().uordblks;
    std::vector<std::shared_ptr<PartData>> copies;
    copies.reserve(parts.size());
    for (Part* p : parts) copies.push_back(p->partData->Copy());
    state.counters["heap_bytes"] = static_cast<double>(mallinfo2().uordblks - before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A player placing 1,000 parts one by one, each placement an undo step: the history's size and
// the memory the process grew by. Goal: <= 300 MB.
void BM_BuildOneByOne(benchmark::State& state) {
    Log::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        size_t rss0 = ResidentBytes();
        state.ResumeTiming();
        const int kinds[] = {0, 1, 9, 13, 19};
        for (int i = 0; i < n; ++i) {
            w.world->CreatePart(kinds[i % 5], {static_cast<float>(i % 100) * 10,
                                               static_cast<float>(i / 100) * 10, 0});
            w.scene->Frame(0.02f);
            w.sim->AddSave();
        }
        state.PauseTiming();
        state.counters["steps"] = static_cast<double>(w.sim->saves.size());
        state.counters["history_MB"] = static_cast<double>(w.sim->historyBytes()) / (1 << 20);
        state.counters["grown_MB"] = static_cast<double>(ResidentBytes() - rss0) / (1 << 20);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CopyRecordsBaseline)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildOneByOne)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSave)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
