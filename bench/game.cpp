// The whole game headless on a colliding pile of beams, blocks, shapes and wheels: frames of play
// with a picture rasterised every 60th frame (what a headless run that takes pictures pays), and
// the memory after many frames against the memory after the first ones. Also an empty world's
// frame (the landscape only, no drawing).
// Goals (pinned to 2 cores): 1,000 parts <= 16.7 ms per frame, 10,000 parts <= 100 ms; memory
// after 6,000 frames within 10 % of memory after 600; empty world <= 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/app/HeadlessFrontend.h"
#include "engine/platform/Log.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Game {
    test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
    HeadlessFrontend* front = nullptr;
    explicit Game(int parts) {
        auto f = std::make_unique<HeadlessFrontend>();
        front = f.get();
        game.app.frontend = std::move(f);
        if (parts > 0) {
            // Rows of touching parts stacked above the ground: they fall, collide and settle.
            int columns = parts >= 5000 ? 100 : 40;
            test::AddPile(*WorldController::instance,
                          {.count = parts, .columns = columns, .dx = 4.5f, .dy = 1.5f});
            game.Frames(2);
            if (auto* sim = SimulationControlUI::instance) sim->Play(true);
        }
        game.Frames(2);
    }
    // Frames that ended with the world still playing: the game pauses a world whose physics
    // meets its contact cap or its step budget, and such frames cost less.
    int framesPlaying = 0;
    // n frames, a picture every 60th; seconds per frame.
    double Frames(int n, bool pictures) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 1; i <= n; ++i) {
            game.Frames(1);
            if (pictures && i % 60 == 0) front->DrawPicture();
            auto* w = WorldController::instance;
            framesPlaying += w && w->playState == PlayState::Play;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    }
};

// Frames of play: range(0) parts, range(1) frames timed after a settling start.
void BM_PilePlaying(benchmark::State& state) {
    Log::SetQuiet(true);
    const int parts = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        Game g(parts);
        state.ResumeTiming();
        double perFrame = g.Frames(frames, true);
        state.counters["ms_per_frame"] = perFrame * 1e3;
        state.counters["pictures"] = g.front->picturesDrawn();
        state.counters["MB"] = static_cast<double>(ResidentBytes()) / (1 << 20);
        auto* w = WorldController::instance;
        state.counters["playing"] = w && w->playState == PlayState::Play;
        state.counters["frames_playing"] = g.framesPlaying;
        state.counters["parts"] = w ? static_cast<double>(w->Parts().size()) : 0;
    }
}

// Memory over a long run: after 600 frames and after 6,000.
void BM_PileMemory(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)));
        g.Frames(600, true);
        double early = static_cast<double>(ResidentBytes());
        g.Frames(5400, true);
        double late = static_cast<double>(ResidentBytes());
        state.counters["MB_at_600"] = early / (1 << 20);
        state.counters["MB_at_6000"] = late / (1 << 20);
        state.counters["growth"] = late / early;
    }
}

// Memory per drawn picture: a picture after every frame, first 60 to warm up, then 300 more;
// "KB_per_picture" is the growth over those 300 divided by their count (flat: about 0).
void BM_PictureMemory(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)));
        g.Frames(60, false);
        for (int i = 0; i < 60; ++i) {
            g.game.Frames(1);
            g.front->DrawPicture();
        }
        double early = static_cast<double>(ResidentBytes());
        for (int i = 0; i < 300; ++i) {
            g.game.Frames(1);
            g.front->DrawPicture();
        }
        double late = static_cast<double>(ResidentBytes());
        state.counters["MB_after_60"] = early / (1 << 20);
        state.counters["MB_after_360"] = late / (1 << 20);
        state.counters["KB_per_picture"] = (late - early) / 300 / 1024;
    }
}

// An empty world: the landscape and the interface, no drawing.
void BM_EmptyWorldFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Game g(0);
    for (auto _ : state) g.game.Frames(1);
}

BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PilePlaying)->Args({1000, 600})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PilePlaying)->Args({10000, 60})->Iterations(1)->Unit(benchmark::kMillisecond);
// Ten seconds of the big pile: falling, colliding and settling, ten pictures.
BENCHMARK(BM_PilePlaying)->Args({10000, 600})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PileMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
