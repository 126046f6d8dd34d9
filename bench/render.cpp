// Drawing 2,000 meshed parts with outlines offscreen through GL (gathering, batching by material,
// upload and drawing, waited for with glFinish), against drawing the very same triangles as one
// ready-made mesh with one material. Goal: ratio <= 3.0.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace {

using namespace bw;

constexpr int kParts = 2000;
constexpr int kWidth = 1280, kHeight = 720;

// An octagon: a part with a little more shape than a box.
std::shared_ptr<Mesh> PartMesh() {
    auto m = std::make_shared<Mesh>();
    m->vertices.push_back({0, 0, 0});
    for (int i = 0; i < 8; ++i) {
        float a = i * 0.785398f;
        m->vertices.push_back({0.4f * std::cos(a), 0.4f * std::sin(a), 0});
    }
    for (int i = 0; i < 8; ++i)
        m->triangles.insert(m->triangles.end(), {0, 1 + (i + 1) % 8, 1 + i});
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

struct Bench {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
    std::string why;
    Bench() {
        context = OffscreenContext::Create(&why);
        if (context) renderer = Renderer::CreateGl(true, &why);
    }
};

Bench& Gl() {
    static Bench b;
    return b;
}

Camera* AddCamera(Scene& scene) {
    Object* c = scene.CreateObject("cam");
    c->transform.SetPosition({25, 20, -10});
    auto* cam = c->AddComponent<Camera>();
    cam->orthographicSize = 22;
    return cam;
}

// 2,000 parts in a grid, four shared colours, each with its closed outline in front of it; with
// `depth` > 0 each part hangs below that many holders of its own, as a machine's pieces do.
void BuildParts(Scene& scene, int depth = 0) {
    auto mesh = PartMesh();
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 4; ++i)
        mats.push_back(
            std::make_shared<Material>(Color{0.3f + 0.2f * i, 0.5f, 0.8f - 0.2f * i, 1}));
    auto outlineMat = std::make_shared<Material>(Color::black());
    outlineMat->lit = false;
    std::vector<Vector3> ring;
    for (int i = 0; i <= 8; ++i) {
        float a = i * 0.785398f;
        ring.push_back({0.4f * std::cos(a), 0.4f * std::sin(a), -0.25f});
    }
    for (int i = 0; i < kParts; ++i) {
        Object* holder = nullptr;
        for (int d = 0; d < depth; ++d) {
            holder = scene.CreateObject("holder", holder);
            holder->transform.SetLocalEulerAngles({0, 0, 3});
        }
        Object* o = scene.CreateObject("part", holder);
        o->transform.SetPosition({float(i % 50), float(i / 50), float(i % 5 - 2)});
        o->transform.SetEulerAngles({0, 0, float(i * 7 % 360)});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = mats[i % 4];
        auto* line = o->AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        line->loop = true;
        line->SetWidth(0.025f);
        line->positions = ring;
        line->sharedMaterial = outlineMat;
    }
}

void BM_PartsWithOutlines(benchmark::State& state) {
    Bench& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL: " + gl.why).c_str());
        return;
    }
    Scene scene;
    Camera* cam = AddCamera(scene);
    BuildParts(scene);
    for (auto _ : state) {
        gl.renderer->Render(scene, *cam, kWidth, kHeight);
        glFinish();
    }
    state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
    state.counters["triangles"] = gl.renderer->stats().triangles;
}

// The same triangles, already in world space, as one mesh with one material.
void BM_OneBatch(benchmark::State& state) {
    Bench& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL: " + gl.why).c_str());
        return;
    }
    auto all = std::make_shared<Mesh>();
    {
        Scene parts;
        Camera* c = AddCamera(parts);
        BuildParts(parts);
        gl.renderer->Render(parts, *c, kWidth, kHeight);
        const DrawList& list = gl.renderer->lastDrawList();
        for (const Vertex& v : list.vertices) {
            all->vertices.push_back({v.x, v.y, v.z});
            all->uv.push_back({v.u, v.v});
            all->colors.push_back({v.r / 255.f, v.g / 255.f, v.b / 255.f, v.a / 255.f});
        }
        for (uint32_t i : list.indices) all->triangles.push_back(static_cast<int>(i));
    }
    Scene scene;
    Camera* cam = AddCamera(scene);
    auto* r = scene.CreateObject("batch")->AddComponent<MeshRenderer>();
    r->mesh = all;
    r->sharedMaterial = std::make_shared<Material>();
    for (auto _ : state) {
        gl.renderer->Render(scene, *cam, kWidth, kHeight);
        glFinish();
    }
    state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
    state.counters["triangles"] = gl.renderer->stats().triangles;
}

// The 2,000 parts built into `scene` and drawn every iteration; `moving` nudges every part back
// and forth first, so that they stay where they were.
void RenderParts(benchmark::State& state, Scene& scene, Camera& cam, Renderer& renderer,
                 bool moving) {
    BuildParts(scene);
    std::vector<Object*> parts;
    for (Object* o : scene.objects())
        if (o->name == "part") parts.push_back(o);
    float step = 0.01f;
    for (auto _ : state) {
        if (moving) {
            step = -step;
            for (Object* o : parts)
                o->transform.SetPosition(o->transform.position() + Vector3{step, 0, 0});
        }
        renderer.Render(scene, cam, kWidth, kHeight);
    }
}

// Gathering alone (no GL), 2,000 parts with outlines: a world at rest, whose meshes and outlines
// are copied as they were last built, against one where every part moves each frame and all of
// it is built again. The ratio at_rest / moving shows what the kept geometry saves.
void Gather(benchmark::State& state, bool moving) {
    auto renderer = Renderer::CreateNull();
    Scene scene;
    Camera* cam = AddCamera(scene);
    RenderParts(state, scene, *cam, *renderer, moving);
    state.counters["triangles"] = renderer->stats().triangles;
}
void BM_GatherAtRest(benchmark::State& state) { Gather(state, false); }
void BM_GatherMoving(benchmark::State& state) { Gather(state, true); }

// Culling alone: the same 2,000 parts with outlines, the camera looking at empty sky beside them,
// at rest and with every part moving. Each part's kept box is compared or turned, its mesh is
// not walked again: "ns_per_renderer" stays flat whatever the meshes' sizes.
void Culling(benchmark::State& state, bool moving) {
    auto renderer = Renderer::CreateNull();
    Scene scene;
    Camera* cam = AddCamera(scene);
    cam->transform().SetPosition({-100, 20, -10});
    RenderParts(state, scene, *cam, *renderer, moving);
    if (renderer->stats().renderers != 0) state.SkipWithError("parts in view");
    state.counters["culled"] = renderer->stats().culled;
    state.counters["ns_per_renderer"] = benchmark::Counter(
        static_cast<double>(renderer->stats().culled),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_CullAtRest(benchmark::State& state) { Culling(state, false); }
void BM_CullMoving(benchmark::State& state) { Culling(state, true); }

// The world matrix once per renderer and frame (`Gather`: the kept box and the triangles share it)
// against twice (`WorldBounds`, then `Collect`, each asking the transform chain), over the same
// 2,000 parts with outlines in view, in interleaved rounds in one process: "ratio" is the median
// of the rounds' once / twice. Arguments: holders above each part, parts moving.
void BM_WorldMatrixOnce(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    Scene scene;
    BuildParts(scene, depth);
    std::vector<Object*> parts;
    for (Object* o : scene.objects())
        if (o->name == "part") parts.push_back(o);
    // The benchmark camera's view (orthographic, 22 high, 16:9) about (25, 20).
    struct Rect final : ViewTest {
        bool Outside(const Vector3& mn, const Vector3& mx) const override {
            const float hh = 22, hw = 22 * 16.f / 9;
            return mx.x < 25 - hw || mn.x > 25 + hw || mx.y < 20 - hh || mn.y > 20 + hh;
        }
    } view;
    DrawList list;
    float step = 0.01f;
    auto frames = [&](bool once) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < 10; ++f) {
            if (moving) {
                step = -step;
                for (Object* o : parts)
                    o->transform.SetPosition(o->transform.position() + Vector3{step, 0, 0});
            }
            list.Clear();
            for (RenderComponent* r : scene.Registered<RenderComponent>()) {
                if (once) {
                    r->Gather(list, view);
                } else if (Vector3 mn, mx; r->WorldBounds(mn, mx) && view.Outside(mn, mx)) {
                    r->LeftOut();
                } else {
                    r->Collect(list);
                }
            }
            list.Finish();
            benchmark::DoNotOptimize(list.indices.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 10;
    };
    frames(true);
    frames(false);
    std::vector<double> ratios, onceMs, twiceMs;
    for (auto _ : state) {
        const double twice = frames(false), once = frames(true);
        ratios.push_back(once / twice);
        onceMs.push_back(once * 1e3);
        twiceMs.push_back(twice * 1e3);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["once_ms"] = median(onceMs);
    state.counters["twice_ms"] = median(twiceMs);
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}

BENCHMARK(BM_OneBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CullAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CullMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldMatrixOnce)
    ->ArgsProduct({{0, 3}, {0, 1}})
    ->ArgNames({"holders", "moving"})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartsWithOutlines)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.benchmark_name() == "BM_OneBatch") base_ = r.GetAdjustedRealTime();
            if (r.benchmark_name() == "BM_PartsWithOutlines") ours_ = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (base_ > 0 && ours_ > 0)
            std::printf(
                "render ratio (2000 parts with outlines / same triangles as one batch): %.2f (goal "
                "<= 3.0)\n",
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
