// One whole chunk regeneration at the shipped grid with the default environment: landscape,
// ground chain rebuilt in Box2D, height-field collider, painted meshes, the scenery placed by
// downward rays at the end of the frame, and the frame's geometry gathered for drawing. The
// baseline is the landscape shape alone (the noise over the grid) in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/Scene.h"
#include "game/terrain/EnvironmentLoader.h"
#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainShape.h"

namespace {

using namespace bw;

const EnvironmentData& Default() {
    static const EnvironmentData env = [] {
        auto folder = std::filesystem::path(BW_SOURCE_DIR) / "data" / "environments";
        return *EnvironmentLoader::LoadFolder(folder.string()).front();
    }();
    return env;
}

void BM_ChunkShapeOnly(benchmark::State& state) {
    RidgedNoise noise(1);
    int tile = 0;
    for (auto _ : state) {
        TerrainShape s =
            BuildTerrainShape(Default().NoiseLayers, noise, TerrainLayout::Resolution, tile++, 5);
        benchmark::DoNotOptimize(s.heights.data());
    }
}
BENCHMARK(BM_ChunkShapeOnly)->Unit(benchmark::kMillisecond);

void BM_ChunkRegeneration(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    Object* o = scene.CreateObject("chunk");
    auto* chunk = o->AddComponent<TerrainChunk>();
    chunk->environment = [] { return &Default(); };
    chunk->position_Y = 5;
    Physics2D& physics = Physics2D::Of(scene);
    DrawList draw;
    int tile = 0;
    size_t scenery = 0;
    for (auto _ : state) {
        o->transform.SetPosition(
            {500.0f * static_cast<float>(tile++ % 8), 0, TerrainLayout::ChunkZ});
        chunk->Regenerate();
        physics.SyncTransforms();
        scene.RunEndOfFrame();
        draw.Clear();
        for (RenderComponent* r : scene.FindAll<RenderComponent>())
            if (r->isActiveAndEnabled()) r->Collect(draw);
        draw.Finish();
        scenery += chunk->loadedObjs.size();
        benchmark::DoNotOptimize(draw.vertices.data());
    }
    state.counters["scenery"] =
        benchmark::Counter(static_cast<double>(scenery), benchmark::Counter::kAvgIterations);
    Log::SetQuiet(false);
}
BENCHMARK(BM_ChunkRegeneration)->Unit(benchmark::kMillisecond);

// What drawing one generated chunk costs every frame, regeneration or not.
void BM_ChunkDrawOnly(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    auto* chunk = scene.CreateObject("chunk")->AddComponent<TerrainChunk>();
    chunk->environment = [] { return &Default(); };
    chunk->position_Y = 5;
    chunk->Regenerate();
    scene.RunEndOfFrame();
    DrawList draw;
    for (auto _ : state) {
        draw.Clear();
        for (RenderComponent* r : scene.FindAll<RenderComponent>())
            if (r->isActiveAndEnabled()) r->Collect(draw);
        draw.Finish();
        benchmark::DoNotOptimize(draw.vertices.data());
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_ChunkDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
