// Gradient noise cost per sample, against the bare smooth-step arithmetic it is built from, and
// the landscape part of one chunk regeneration at the shipped grid size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/terrain/NoiseUtil.h"
#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainMeshes.h"
#include "game/terrain/TerrainPainter.h"
#include "game/terrain/TerrainShape.h"

namespace {

using namespace bw;

std::vector<float> Points(size_t n) {
    std::vector<float> p(2 * n);
    for (size_t i = 0; i < n; ++i) {
        p[2 * i] = static_cast<float>(i) * 0.0371f - 50.0f;
        p[2 * i + 1] = static_cast<float>(i % 997) * 0.0913f;
    }
    return p;
}

constexpr size_t kPoints = 4096;

// Baseline: the fractions and the three blends of Noise2D without lattice, hashing or gradients.
void BM_FadeLerpLoop(benchmark::State& state) {
    std::vector<float> p = Points(kPoints);
    for (auto _ : state) {
        float sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            float x = p[2 * i], y = p[2 * i + 1];
            float fx = x - std::floor(x), fy = y - std::floor(y);
            float u = NoiseUtil::FADE(fx), v = NoiseUtil::FADE(fy);
            float a = NoiseUtil::LERP(v, fx, fy - 1.0f);
            float b = NoiseUtil::LERP(v, fx - 1.0f, fy);
            sum += NoiseUtil::LERP(u, a, b);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FadeLerpLoop);

void BM_Noise2D(benchmark::State& state) {
    std::vector<float> p = Points(kPoints);
    RidgedNoise noise(1);
    for (auto _ : state) {
        float sum = 0;
        for (size_t i = 0; i < kPoints; ++i) sum += noise.Noise2D(p[2 * i], p[2 * i + 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Noise2D);

// The default environment's layers on the shipped grid, the cut face and the painted height field:
// everything of a regeneration except handing the results to physics and drawing.
void BM_ChunkLandscape(benchmark::State& state) {
    std::vector<TerrainNoiseLayer> layers{
        {0.35f, 0.05f, 2, NoiseAlgoType::RIDGED, NoiseCombineType::ADDITION},
        {0.15f, 0.15f, 4, NoiseAlgoType::PERLIN, NoiseCombineType::AVERAGE},
        {0.04f, 0.03f, 4, NoiseAlgoType::FLAT, NoiseCombineType::ADDITION}};
    RidgedNoise noise(1);
    const int r = static_cast<int>(state.range(0));
    int tile = 0;
    TerrainPainter painter;
    const std::array<Color, 4> colors{Color{0.5f, 0.5f, 0.5f}, Color{0.3f, 0.6f, 0.2f},
                                      Color{0.5f, 0.6f, 0.3f}, Color{0.9f, 0.9f, 0.95f}};
    for (auto _ : state) {
        TerrainShape s = BuildTerrainShape(layers, noise, r, tile++, 0);
        Mesh edge = BuildEdgeMesh(s.edgePoints);
        Mesh field = BuildHeightFieldMesh(s, TerrainLayout::RowSpacing);
        field.colors =
            TerrainPainter::Colors(painter.Weights(s, TerrainLayout::RowSpacing), colors);
        benchmark::DoNotOptimize(edge.triangles.data());
        benchmark::DoNotOptimize(field.colors.data());
    }
}
BENCHMARK(BM_ChunkLandscape)->Arg(TerrainLayout::Resolution)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
