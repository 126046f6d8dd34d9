// Cost of one frame's evaluation of the logic graph: 1,000 gates and 2,000 connections (20
// switch parts feed a long chain of gates with cross links, 20 other parts are driven by it),
// against a plain loop that copies 2,000 flags through the same number of indirections.
// Goal: the graph's frame <= 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/library/PartsLibrary.h"
#include "game/logic/Antenna.h"
#include "game/logic/LogicController.h"
#include "game/logic/LogicGraphScene.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace {

using namespace bw;

// kConnections must be at least 2 * kEnds + kGates - 1 = 1039, the links taken by the part ends
// and the chain. Below that the graph ends up with too many links and the count check in
// BM_LogicFrame rejects it.
constexpr int kGates = 1000, kConnections = 2000, kEnds = 20;

struct Graph {
    Scene scene;
    LogicController* logic = nullptr;
    std::vector<Part*> sources, targets;

    // With input true the part can be driven by the graph: it gets a switch on a child object and
    // a matching setting. With false it gets an antenna, whose sendOn the constructor later uses
    // to feed the graph.
    Part* MakePart(bool input) {
        Object* o = scene.CreateObject("Part");
        auto* p = o->AddComponent<Part>();
        if (input) {
            auto* sw = scene.CreateObject("Switch", o)->AddComponent<Switch>();
            p->partSwitches.push_back(sw);
            auto s = std::make_shared<PartSetting>();
            s->SettingName = "Control Switch";
            s->PartSettingType = PartSettingType::Switch;
            p->partData->partSettings.push_back(s);
            // Called once the switch and its setting are both on the part, since the part is all
            // it is given to work from.
            BindMountedSwitches(*p);
        } else {
            p->partAntennas.push_back(scene.CreateObject("Antenna", o)->AddComponent<Antenna>());
        }
        return p;
    }

    Graph() {
        Object* w = scene.CreateObject("World");
        w->AddComponent<PrefabController>();
        w->AddComponent<WorldController>();
        w->AddComponent<PartsLibrary>();
        logic = BuildLogicGraph(scene);
        for (int i = 0; i < kEnds; ++i) sources.push_back(MakePart(false));
        for (int i = 0; i < kEnds; ++i) targets.push_back(MakePart(true));
        scene.Frame(1.f / 60);  // parts start and take their identifiers
        std::vector<int> gates;
        for (int i = 0; i < kGates; ++i) {
            auto g = logic->AddAndOr();
            g->Type = i % 3 == 0 ? 0 : 1;
            gates.push_back(g->LogicId);
        }
        auto pid = [](Part* p) { return p->partData->pid; };
        // The receiving end and its slot come first, the sending end second. Slot 0 of the first
        // 20 gates takes a part; gates 1 to 19 also take their chain link there.
        for (int i = 0; i < kEnds; ++i)
            logic->AddConnection(gates[i], 0, pid(sources[i]), 0, LogicConnectionType::PartToAndOr);
        for (int i = 1; i < kGates; ++i)
            logic->AddConnection(gates[i], 0, gates[i - 1], 0, LogicConnectionType::AndOrToAndOr);
        // 2000 - 40 - 999 = 961 links remain to be placed as cross links.
        int cross = kConnections - 2 * kEnds - (kGates - 1);
        // Only accepted links count towards the total. Step 200 links gate 403 into slot 1 of gate
        // 200. No gate feeds itself, as 6i + 3 is odd and so never a multiple of 1000. Gate 0
        // listens to gate 3, which the chain hangs on gate 0, so the graph contains cycles.
        for (int i = 0, n = 0; n < cross; ++i)
            if (logic->AddConnection(gates[i % kGates], 1, gates[(i * 7 + 3) % kGates], 0,
                                     LogicConnectionType::AndOrToAndOr))
                ++n;
        // Taps the chain every 37 gates from its end: gate 999 for the first target, 999 - 19 * 37
        // = 296 for the last. More than 28 ends would make the index negative.
        for (int i = 0; i < kEnds; ++i)
            logic->AddConnection(pid(targets[i]), 0, gates[kGates - 1 - i * 37], 0,
                                 LogicConnectionType::AndOrToPart);
        for (int i = 0; i < kEnds; i += 2) sources[i]->partAntennas[0]->sendOn = true;
        logic->Evaluate();  // links resolved once
    }
};

void BM_PlainFlagCopy(benchmark::State& state) {
    struct Edge {
        const bool* from;
        bool* to;
    };
    // Chars rather than vector<bool>, which packs bits and has no addressable bool elements. The
    // extra element is for the last edge, which writes index 2000.
    std::vector<char> flags(kConnections + 1, 1);
    std::vector<Edge> edges;
    // 7 shares no factor with 2000, so each of the flags 0 to 1999 is read once, out of order:
    // edge 300 copies flag 100 to flag 301.
    for (int i = 0; i < kConnections; ++i)
        edges.push_back({reinterpret_cast<const bool*>(&flags[(i * 7) % kConnections]),
                         reinterpret_cast<bool*>(&flags[i + 1])});
    for (auto _ : state) {
        for (Edge& e : edges) *e.to = *e.from;
        benchmark::ClobberMemory();
    }
}

void BM_LogicFrame(benchmark::State& state) {
    Graph g;
    // The constructor ignores the results of the part and chain links, so a refused one shows up
    // only here, before a smaller graph is timed.
    if (g.logic->ConnectionsList().size() != static_cast<size_t>(kConnections)) {
        state.SkipWithError("the graph did not build");
        return;
    }
    for (auto _ : state) {
        g.logic->Evaluate();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PlainFlagCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Results may arrive over several calls, so both times are kept until Finalize. They
            // are in each benchmark's own unit, so both must stay registered in microseconds for
            // the printed "us" and the ratio to hold.
            if (r.benchmark_name() == "BM_PlainFlagCopy") base_ = r.GetAdjustedRealTime();
            if (r.benchmark_name() == "BM_LogicFrame") ours_ = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A time still at 0 means that benchmark did not run, for example because of a filter, and
        // the summary is left out.
        if (base_ > 0 && ours_ > 0)
            std::printf(
                "logic frame (1000 gates, 2000 connections): %.1f us (goal <= 500 us), %.1f x a "
                "plain copy of 2000 flags\n",
                ours_, ours_ / base_);
    }

private:
    double base_ = 0, ours_ = 0;
};

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the custom reporter can be passed in.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
