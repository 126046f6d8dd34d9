// A drawn frame of the landscape at the highest graphics quality (the most scenery, painted
// ground, rippled water, clouds) with 1,000 parts, headless, against the same frame with the
// landscape switched off, in the same run. The world stays paused so both frames show the same
// parts in the same places.
// Goal: ratio (landscape on / off, the median of interleaved rounds) <= 1.5. The triangle and
// renderer counts of the last frame of each show what the landscape adds to the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/app/HeadlessFrontend.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/shell/CanvasController.h"
#include "game/shell/GraphicSettings.h"
#include "game/terrain/CloudManager.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

// The processor time of every thread of the process (std::clock counts them all here).
double ProcessSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Seconds per drawn frame over n frames: as the clock on the wall sees them, and the processor
// time of every thread of ours (the software rasteriser's too), which a loaded machine disturbs
// far less.
struct FrameCost {
    double wall, cpu;
};
FrameCost DrawnFrames(test::GameHarness& game, HeadlessFrontend& front, int n) {
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (int i = 0; i < n; ++i) {
        game.Frames(1);
        front.DrawPicture();
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n,
            (ProcessSeconds() - c0) / n};
}

void SetLandscape(bool on) {
    if (auto* t = TerrainController::instance)
        for (auto& c : t->tileMap)
            if (c) c->object()->SetActive(on);
    if (auto* clouds = CloudManager::instance) clouds->object()->SetActive(on);
}

void BM_LandscapeAtHighestQuality(benchmark::State& state) {
    Log::SetQuiet(true);
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
        auto f = std::make_unique<HeadlessFrontend>();
        HeadlessFrontend& front = *f;
        game.app.frontend = std::move(f);
        if (auto* c = CanvasController::instance) c->ApplyQuality(GraphicSettings::kHighest);
        // The pile stands in the opening view, zoomed out as far as the player can, so every
        // part is in the frame in front of the landscape.
        if (auto st = game.Run("camera{zoom = 40}"); !st.ok()) {
            state.SkipWithError(st.error.c_str());
            return;
        }
        game.Frames(1);
        const Camera* cam = Camera::Main(game.scene());
        const Vector3 view = cam ? cam->transform().position() : Vector3{};
        constexpr int kColumns = 50;
        constexpr float kDx = 2.6f, kDy = 1.4f;
        for (Part* p : test::AddPile(*WorldController::instance,
                                     {.count = 1000, .columns = kColumns, .dx = kDx, .dy = kDy})) {
            Transform& t = p->object()->transform;
            t.SetPosition(t.position() + Vector3{view.x - kColumns * kDx / 2, view.y - 14, 0});
        }
        game.Frames(3);
        if (std::getenv("BW_BENCH_SHOT")) front.SaveScreenshot(std::getenv("BW_BENCH_SHOT"));
        state.ResumeTiming();
        // Off and on in turn, a few rounds each, after a warm-up (textures uploaded, buffers
        // grown): a software rasteriser on a busy machine drifts far more over a run than
        // between two neighbouring rounds, so the ratio is the median of the rounds' ratios.
        constexpr int kRounds = 6;
        const int perRound = std::max(frames / kRounds, 1);
        std::vector<double> ratios, cpuRatios;
        FrameCost off{}, on{};
        Renderer::Stats offStats{}, onStats{};
        auto round = [&](bool landscape, FrameCost& sum, Renderer::Stats& stats) {
            SetLandscape(landscape);
            game.Frames(2);
            DrawnFrames(game, front, 2);
            const FrameCost c = DrawnFrames(game, front, perRound);
            stats = front.renderer().stats();
            sum.wall += c.wall / kRounds;
            sum.cpu += c.cpu / kRounds;
            return c;
        };
        SetLandscape(true);
        DrawnFrames(game, front, 5);
        for (int r = 0; r < kRounds; ++r) {
            const FrameCost a = round(false, off, offStats);
            const FrameCost b = round(true, on, onStats);
            if (a.wall > 0) ratios.push_back(b.wall / a.wall);
            if (a.cpu > 0) cpuRatios.push_back(b.cpu / a.cpu);
        }
        auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        };
        state.counters["ms_landscape_on"] = on.wall * 1e3;
        state.counters["ms_landscape_off"] = off.wall * 1e3;
        state.counters["ratio"] = median(ratios);
        state.counters["cpu_ms_on"] = on.cpu * 1e3;
        state.counters["cpu_ms_off"] = off.cpu * 1e3;
        state.counters["cpu_ratio"] = median(cpuRatios);
        state.counters["triangles_on"] = onStats.triangles;
        state.counters["triangles_off"] = offStats.triangles;
        state.counters["drawn_on"] = onStats.renderers;
        state.counters["drawn_off"] = offStats.renderers;
        state.counters["parts"] = static_cast<double>(WorldController::instance->Parts().size());
        state.counters["pictures"] = front.picturesDrawn();
    }
}
BENCHMARK(BM_LandscapeAtHighestQuality)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// An empty world's frame, the landscape alone at the highest quality, without drawing a picture:
// the frame as the game runs it headless, and the gathering of what a picture would draw (into a
// renderer that draws nothing). Goal: a frame <= 2 ms.
void BM_EmptyWorldFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
        if (auto* c = CanvasController::instance) c->ApplyQuality(GraphicSettings::kHighest);
        game.Frames(5);
        auto gatherer = Renderer::CreateNull();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        game.Frames(frames);
        auto t1 = std::chrono::steady_clock::now();
        Camera* cam = Camera::Main(game.scene());
        for (int i = 0; i < frames && cam; ++i) gatherer->Render(game.scene(), *cam, 1280, 720);
        auto t2 = std::chrono::steady_clock::now();
        state.counters["ms_frame"] = std::chrono::duration<double>(t1 - t0).count() * 1e3 / frames;
        state.counters["ms_gather"] = std::chrono::duration<double>(t2 - t1).count() * 1e3 / frames;
        state.counters["triangles"] = gatherer->stats().triangles;
        state.counters["drawn"] = gatherer->stats().renderers;
    }
}
BENCHMARK(BM_EmptyWorldFrame)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
