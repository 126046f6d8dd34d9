// A drawn frame of the landscape at the highest graphics quality (the most scenery, painted
// ground, rippled water, clouds) with 1,000 parts, headless, against the same frame with the
// landscape switched off, in the same run. The world stays paused so both frames show the same
// parts in the same places.
// Goal: ratio (landscape on / off) <= 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/app/HeadlessFrontend.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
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

// Seconds per drawn frame over n frames.
double DrawnFrames(test::GameHarness& game, HeadlessFrontend& front, int n) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        game.Frames(1);
        front.DrawPicture();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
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
        test::AddPile(*WorldController::instance,
                      {.count = 1000, .columns = 40, .dx = 4.5f, .dy = 1.5f});
        game.Frames(3);
        state.ResumeTiming();
        // Warm both up (textures uploaded, buffers grown), then time them in turn.
        SetLandscape(false);
        DrawnFrames(game, front, 5);
        const double off = DrawnFrames(game, front, frames);
        SetLandscape(true);
        game.Frames(2);
        DrawnFrames(game, front, 5);
        const double on = DrawnFrames(game, front, frames);
        state.counters["ms_landscape_on"] = on * 1e3;
        state.counters["ms_landscape_off"] = off * 1e3;
        state.counters["ratio"] = off > 0 ? on / off : 0;
        state.counters["parts"] = static_cast<double>(WorldController::instance->Parts().size());
        state.counters["pictures"] = front.picturesDrawn();
    }
}
BENCHMARK(BM_LandscapeAtHighestQuality)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
