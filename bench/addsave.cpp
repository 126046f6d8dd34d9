// Recording an undo step (AddSave) of a 1,000-part world: time per step, and the size of the
// captured graph per step, counted two ways: "file_bytes" is its project-file encoding and
// "record_bytes" an estimate of what the copied records occupy in memory (objects, control
// blocks of the shared records, strings and arrays by capacity; joints and ropes are shared with
// the live world and cost nothing).
// Baseline in the same run: copying every part's record alone (what a capture cannot avoid).
// Goal: ≤ 5 ms and ≤ 2 MB per step.
#include <benchmark/benchmark.h>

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
#include "game/library/PartsLibrary.h"
#include "game/project/ProjectFile.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

// A shared record costs its object and its control block.
constexpr size_t kShared = 16;

size_t Bytes(const std::optional<std::string>& s) {
    // Short texts live inside the string object.
    return s && s->capacity() > 15 ? s->capacity() + 1 : 0;
}

size_t Bytes(const PartSetting& s) {
    size_t n = sizeof(PartSetting) + kShared + Bytes(s.SettingName) + Bytes(s.StringValue) +
               Bytes(s.UnlockSku);
    n += 3 * (sizeof(SerializableVector2) + kShared);  // Value2D, anchor, default position
    n += (s.indexListPrimary.capacity() + s.indexListSecondary.capacity()) * sizeof(int32_t);
    n += s.points.capacity() * sizeof(s.points[0]) +
         s.points.size() * (sizeof(SerializableVector3) + kShared);
    if (s.stringOptions) {
        n += sizeof(*s.stringOptions) + kShared +
             s.stringOptions->capacity() * sizeof((*s.stringOptions)[0]);
        for (auto& o : *s.stringOptions) n += Bytes(o);
    }
    return n;
}

size_t Bytes(const PartData& d) {
    size_t n = sizeof(PartData) + kShared + Bytes(d.PartName) + Bytes(d.PartDescription) +
               Bytes(d.PartSku);
    n += d.savedVelocities.capacity() * sizeof(d.savedVelocities[0]) +
         d.savedVelocities.size() * (sizeof(SerializableVector2) + kShared);
    n += d.lastPositions.capacity() * sizeof(d.lastPositions[0]) +
         d.lastPositions.size() * (sizeof(SerializableVector3) + kShared);
    n += (d.savedAngularVelocities.capacity() + d.lastRotations.capacity()) * sizeof(float);
    if (d.partColorOverride) n += sizeof(SerializableColor) + kShared;
    n += d.partSettings.capacity() * sizeof(d.partSettings[0]);
    for (auto& s : d.partSettings)
        if (s) n += Bytes(*s);
    return n;
}

size_t Bytes(const WorldData& w) {
    size_t n = sizeof(WorldData) + kShared + sizeof(LogicData) + kShared +
               sizeof(SerializableVector2) + kShared;
    n += w.partsData.capacity() * sizeof(w.partsData[0]);
    n += (w.jointsData.capacity() + w.ropesData.capacity()) * sizeof(w.jointsData[0]);
    for (auto& p : w.partsData)
        if (p) n += Bytes(*p);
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
    state.counters["record_bytes"] = static_cast<double>(Bytes(step));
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
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CopyRecordsBaseline)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSave)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
