// Listing a saves folder of 200 projects (30 parts each, with a 512 × 384 picture) in the load
// panel: the rows are built one per frame while the panel is drawn.
// Goal: all rows within 200 frames and no frame over 16 ms. Reported: frames taken, the longest
// and the mean frame while building, and the longest frame over the mean frame of the same panel
// with its list complete (the baseline, measured in the same run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiHost.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartsLibrary.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/project/SaveHelperScene.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/SlidingWindow.h"
#include "tests/support/Scenarios.h"

namespace {

using namespace bw;
using Clock = std::chrono::steady_clock;

constexpr int kProjects = 200;
constexpr int kPartsEach = 30;

/// A fresh folder for the saves, removed afterwards.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::string t = (std::filesystem::temp_directory_path() / "bw-listing-XXXXXX").string();
        path = mkdtemp(t.data()) ? t : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

struct Listing {
    ScratchDir dir;
    Scene scene;
    UiHost ui;
    WorldController* world = nullptr;
    LoadHelper* load = nullptr;

    Listing() {
        Log::SetQuiet(true);
        BuildShellFrame(scene);
        auto w = test::AddWorld(scene);
        world = w.world;
        auto* paths = w.object->AddComponent<ProjectPaths>();
        paths->persistentPath = dir.path;
        auto* sim = BuildSimulationControls(scene);
        load = BuildSavePanels(scene).load.get();
        scene.Frame(0.02f);

        // One project of beams, blocks and wheels, written under 200 names with its picture.
        test::AddPile(*world,
                      {.count = kPartsEach, .kinds = {0, 1, 19}, .columns = 10, .dx = 5, .dy = 5});
        scene.Frame(0.02f);
        auto bytes = *ProjectFile::Encode(*sim->GetDataNow());
        auto picture = Png::Encode(Image(512, 384, Color{0.3f, 0.6f, 0.9f, 1}));
        paths->CheckDirectories();
        for (int i = 0; i < kProjects; ++i) {
            std::string name = "Project_" + std::to_string(i);
            Files::WriteAtomic(paths->GetFilePath(name), bytes.data(), bytes.size());
            Files::WriteAtomic(paths->GetImagePath(name), picture.data(), picture.size());
        }
        world->ClearConfirmed();
        scene.Frame(0.02f);
        load->slidingWindow->SlideIn();
    }
    /// One frame with the interface laid out; its wall time in milliseconds.
    double Frame() {
        auto t0 = Clock::now();
        scene.Frame(1.f / 60, [this] { ui.Frame(scene, {1280, 720}, {1, 1}, 1.f / 60); });
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
};

void BM_ListTwoHundredProjects(benchmark::State& state) {
    Listing l;
    // Baseline: the same panel showing the complete list.
    l.load->RefreshNow();
    double idle = 0;
    const int kIdleFrames = 60;
    for (int i = 0; i < kIdleFrames; ++i) idle += l.Frame();
    idle /= kIdleFrames;

    double longest = 0, total = 0;
    int frames = 0, builds = 0;
    size_t rows = 0;
    for (auto _ : state) {
        l.load->Refresh();
        int n = 0;
        while (l.load->building() && n < 10 * kProjects) {
            double ms = l.Frame();
            longest = std::max(longest, ms);
            total += ms;
            ++n;
        }
        frames = std::max(frames, n);
        rows = l.load->liveRows().size();
        ++builds;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["frames"] = frames;
    state.counters["max_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = total / std::max(1, frames * builds);
    state.counters["idle_frame_ms"] = idle;
    state.counters["max_over_idle"] = idle > 0 ? longest / idle : 0;
}

BENCHMARK(BM_ListTwoHundredProjects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
