// Cost of the scene's hook dispatch: FixedUpdate + Update over 20,000 components, against a plain
// loop of virtual calls over the same components. Goal: ratio <= 2.0.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"

namespace {

class Spinner : public bw::Component {
public:
    float angle = 0;
    void FixedUpdate() override { angle += 0.5f; }
    void Update() override { angle *= 0.999f; }
};

constexpr int kCount = 20000;

struct World {
    bw::Scene scene;
    std::vector<bw::Component*> plain;
    World() {
        for (int i = 0; i < kCount; ++i)
            plain.push_back(scene.CreateObject("o")->AddComponent<Spinner>());
        scene.RunFixedStep();  // run every Start once
    }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        for (bw::Component* c : w.plain) c->FixedUpdate();
        for (bw::Component* c : w.plain) c->Update();
        benchmark::ClobberMemory();
    }
}

void BM_SceneDispatch(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.scene.RunFixedStep();
        w.scene.RunUpdate();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneDispatch)->Unit(benchmark::kMicrosecond);

// Prints the ratio the goal is stated in, from the two runs above.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.benchmark_name() == "BM_PlainVirtualLoop") base_ = r.GetAdjustedRealTime();
            if (r.benchmark_name() == "BM_SceneDispatch") ours_ = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (base_ > 0 && ours_ > 0)
            std::printf(
                "dispatch ratio (scene / plain virtual loop, 20000 components): %.2f (goal <= "
                "2.0)\n",
                ours_ / base_);
    }

private:
    double base_ = 0, ours_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
