// What the renderer gathers each frame: batching by material, transparency order, copies of
// materials, and what is left out. Runs on the null backend: no GL needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

class Batching : public ::testing::Test {
protected:
    Batching() : renderer(Renderer::CreateNull()) {
        cam = scene.CreateObject("cam")->AddComponent<Camera>();
        cam->transform().SetPosition({0, 0, -10});
    }
    MeshRenderer* Part(Vector3 at, std::shared_ptr<Material> m) {
        Object* o = scene.CreateObject("part");
        o->transform.SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = quad;
        r->sharedMaterial = std::move(m);
        return r;
    }
    void Draw() { renderer->Render(scene, *cam, 64, 64); }
    const std::vector<DrawBatch>& batches() { return renderer->lastDrawList().batches; }

    Scene scene;
    Camera* cam;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Mesh> quad = std::make_shared<Mesh>(Mesh::Quad());
};

TEST_F(Batching, SharedMaterialIsOneDrawCallForManyParts) {
    cam->orthographicSize = 60;  // every part in view
    cam->transform().SetPosition({50, 0, -10});
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    for (int i = 0; i < 100; ++i) {
        MeshRenderer* r = Part({float(i), 0, 0}, red);
        auto* outline = r->object()->AddComponent<LineRenderer>();
        outline->useWorldSpace = false;
        outline->loop = true;
        outline->positions = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    }
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // parts, outlines
    EXPECT_EQ(renderer->stats().renderers, 200);
    // Two triangles per quad, two per outline side.
    EXPECT_EQ(renderer->stats().triangles, 100 * 2 + 100 * 8);
}

TEST_F(Batching, OwnMaterialCopyLeavesTheSharedOneAlone) {
    auto blue = std::make_shared<Material>(Color{0, 0, 1, 1});
    MeshRenderer* a = Part({0, 0, 0}, blue);
    MeshRenderer* b = Part({2, 0, 0}, blue);
    auto own = a->material();
    EXPECT_NE(own, blue);
    EXPECT_EQ(a->material(), own);  // asked again: the same copy
    own->color = {0, 1, 0, 1};
    EXPECT_EQ(blue->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->sharedMaterial, blue);
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    // Replacing the shared material drops the copy; the next ask copies the new one.
    auto grey = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
    a->sharedMaterial = grey;
    EXPECT_EQ(a->material()->color, grey->color);
    EXPECT_NE(a->material(), grey);
}

TEST_F(Batching, TransparentDrawsAfterOpaqueFarthestFirst) {
    auto glassA = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
    auto glassB = std::make_shared<Material>(Color{1, 0, 1, 0.5f});
    auto solid = std::make_shared<Material>(Color{1, 1, 1, 1});
    Part({0, 0, -1}, glassA);  // near
    Part({0, 0, 2}, glassB);   // far
    Part({0, 0, 0}, solid);
    Part({1, 0, 3}, glassA);  // farthest: cannot join the near one across the far B
    Draw();
    ASSERT_EQ(batches().size(), 4u);
    EXPECT_FALSE(batches()[0].transparent);
    EXPECT_EQ(batches()[1].material, glassA.get());
    EXPECT_EQ(batches()[2].material, glassB.get());
    EXPECT_EQ(batches()[3].material, glassA.get());
    // Neighbours at the same depth order with the same material merge into one call.
    Part({3, 0, -1}, glassA);
    Draw();
    EXPECT_EQ(batches().size(), 4u);
}

TEST_F(Batching, HiddenInactiveDisabledAndBrokenRenderersDrawNothing) {
    auto m = std::make_shared<Material>();
    Part({0, 0, 0}, m)->visible = false;
    Part({0, 0, 0}, m)->object()->SetActive(false);
    Part({0, 0, 0}, m)->SetEnabled(false);
    auto broken = std::make_shared<Mesh>();
    broken->vertices = {{0, 0, 0}};
    broken->triangles = {0, 1, 2};
    Part({0, 0, 0}, m)->mesh = broken;
    test::LogCapture log;
    Draw();
    Draw();
    EXPECT_EQ(renderer->stats().triangles, 0);
    EXPECT_EQ(log.lines.size(), 1u);  // the broken mesh is reported once, not every frame
}

TEST_F(Batching, MeshFilterSuppliesTheMeshAndTransformMovesIt) {
    Object* o = scene.CreateObject("filtered");
    o->AddComponent<MeshFilter>()->mesh = quad;
    o->AddComponent<MeshRenderer>();
    o->transform.SetPosition({5, 6, 0});
    o->transform.SetLocalScale({2, 2, 1});
    Draw();
    const auto& v = renderer->lastDrawList().vertices;
    ASSERT_EQ(v.size(), 4u);
    auto [lo, hi] =
        std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; });
    EXPECT_FLOAT_EQ(lo->x, 4);
    EXPECT_FLOAT_EQ(hi->x, 6);
}

// What the camera cannot see is not gathered; what reaches into the picture is, whole.
TEST_F(Batching, RenderersOutsideTheViewAreLeftOut) {
    cam->orthographicSize = 5;  // 10 × 10 units about the origin on a square picture
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    const struct {
        Vector3 at;
        bool seen;
    } cases[] = {
        {{0, 0, 0}, true},   {{5.4f, 0, 0}, true}, {{0, -5.4f, 3}, true}, {{5.6f, 0, 0}, false},
        {{-9, 0, 0}, false}, {{0, 40, 0}, false},  {{7, 7, 0}, false},    {{5.4f, 5.4f, 0}, true},
    };
    std::vector<MeshRenderer*> parts;
    for (const auto& c : cases) parts.push_back(Part(c.at, red));
    // An outline in world space crossing the picture though both its ends lie outside.
    auto* line = scene.CreateObject("line")->AddComponent<LineRenderer>();
    line->positions = {{-20, 1, 0}, {20, 1, 0}};
    // A scaled outline in local space reaching in from outside.
    Object* far = scene.CreateObject("far");
    far->transform.SetPosition({8, 0, 0});
    far->transform.SetLocalScale({4, 4, 1});
    auto* ring = far->AddComponent<LineRenderer>();
    ring->useWorldSpace = false;
    ring->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    Draw();
    int seen = 2;
    for (const auto& c : cases) seen += c.seen;
    EXPECT_EQ(renderer->stats().renderers, seen);
    EXPECT_EQ(renderer->stats().culled, static_cast<int>(std::size(cases)) + 2 - seen);
    // A moved part is judged where it is now.
    parts[0]->transform().SetPosition({30, 0, 0});
    Draw();
    EXPECT_EQ(renderer->stats().renderers, seen - 1);
}

// Boxes are measured once and kept: at rest a part keeps its verdict, and every change that can
// bring something off screen into the picture (or take it out) is seen on the next frame.
TEST(KeptBounds, CullingFollowsEveryChangeThatMovesWhatIsDrawn) {
    struct Rig {
        Scene scene;
        Camera* cam = nullptr;
        Object* holder = nullptr;  // parent of the part
        Object* part = nullptr;
        MeshRenderer* mesh = nullptr;
        LineRenderer* line = nullptr;
        std::unique_ptr<Renderer> renderer = Renderer::CreateNull();
        int Drawn() {
            renderer->Render(scene, *cam, 64, 64);
            return renderer->stats().renderers;
        }
    };
    const struct {
        const char* what;
        bool lineOnly;   // the part is an outline, not a mesh
        Vector3 start;   // where the part starts (the picture spans -5..5)
        bool seenAfter;  // drawn on the frame after the change
        std::function<void(Rig&)> change;
    } cases[] = {
        {"moved into view",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) {
             r.part->transform.SetPosition({4, 0, 0});
         }},
        {"moved out of view",
         false,
         {4, 0, 0},
         false,
         [](Rig& r) {
             r.part->transform.SetPosition({8, 0, 0});
         }},
        {"its parent moved",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) {
             r.holder->transform.SetPosition({-4, 0, 0});
         }},
        {"scaled up",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) {
             r.part->transform.SetLocalScale({8, 8, 1});
         }},
        {"a long bar turned",
         false,
         {0, 8, 0},
         true,
         [](Rig& r) {
             r.mesh->mesh = std::make_shared<Mesh>(Mesh::Quad(12, 0.2f));
             r.Drawn();  // still lying beyond the top
             r.part->transform.SetEulerAngles({0, 0, 90});
         }},
        {"mesh replaced by a bigger one",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) { r.mesh->mesh = std::make_shared<Mesh>(Mesh::Quad(10, 1)); }},
        {"mesh edited in place and marked",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) {
             for (Vector3& v : r.mesh->mesh->vertices) v.x *= 10;
             r.mesh->mesh->MarkChanged();
         }},
        {"mesh grown towards the view",
         false,
         {8, 0, 0},
         true,
         [](Rig& r) {
             Mesh& m = *r.mesh->mesh;
             m.vertices.push_back({-6, 0, 0});
             m.triangles.insert(m.triangles.end(), {0, 1, 4});
         }},
        {"in view, edited in place out of it unannounced",
         false,
         {0, 0, 0},
         false,
         [](Rig& r) {
             for (Vector3& v : r.mesh->mesh->vertices) v.x += 20;
             r.Drawn();  // drawing sees the edit and measures the mesh again
         }},
        {"outline point moved into view",
         true,
         {8, 0, 0},
         true,
         [](Rig& r) {
             r.line->positions[0] = {-6, 0, 0};
         }},
        {"outline widened", true, {8, 0, 0}, true, [](Rig& r) { r.line->SetWidth(1.5f); }},
        {"outline switched to world space",
         true,
         {8, 0, 0},
         true,
         [](Rig& r) { r.line->useWorldSpace = true; }},
    };
    for (const auto& c : cases) {
        Rig r;
        r.cam = r.scene.CreateObject("cam")->AddComponent<Camera>();
        r.cam->transform().SetPosition({0, 0, -10});
        r.cam->orthographicSize = 5;
        r.holder = r.scene.CreateObject("holder");
        r.part = r.scene.CreateObject("part", r.holder);
        r.part->transform.SetPosition(c.start);
        if (c.lineOnly) {
            r.line = r.part->AddComponent<LineRenderer>();
            r.line->useWorldSpace = false;
            r.line->loop = true;
            r.line->positions = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
        } else {
            r.mesh = r.part->AddComponent<MeshRenderer>();
            r.mesh->mesh = std::make_shared<Mesh>(Mesh::Quad());
        }
        const int before = r.Drawn();
        EXPECT_EQ(before, r.Drawn()) << c.what << ": at rest the verdict stays";
        EXPECT_EQ(before, c.seenAfter ? 0 : 1) << c.what;
        EXPECT_EQ(r.renderer->stats().culled, 1 - before) << c.what;
        c.change(r);
        EXPECT_EQ(r.Drawn(), c.seenAfter ? 1 : 0) << c.what;
        EXPECT_EQ(r.Drawn(), c.seenAfter ? 1 : 0) << c.what << ", a frame later";
    }
}

// What drifts out of the picture lets go of what it kept for copying, so memory follows what is on
// screen; back in view it draws exactly what it drew before.
TEST_F(Batching, WhatLeavesTheViewKeepsNothingAndComesBackTheSame) {
    cam->orthographicSize = 5;
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    std::vector<RenderComponent*> drawers;
    for (int i = 0; i < 4; ++i) {
        MeshRenderer* r = Part({float(i * 2 - 3), 0, 0}, red);
        auto* outline = r->object()->AddComponent<LineRenderer>();
        outline->useWorldSpace = false;
        outline->loop = true;
        outline->positions = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
        drawers.insert(drawers.end(), {r, outline});
    }
    Draw();
    const DrawList before = renderer->lastDrawList();
    for (RenderComponent* r : drawers) EXPECT_GT(r->keptBytes(), 0u);
    cam->transform().SetPosition({100, 0, -10});
    Draw();
    EXPECT_EQ(renderer->stats().culled, 8);
    for (RenderComponent* r : drawers) EXPECT_EQ(r->keptBytes(), 0u);
    cam->transform().SetPosition({0, 0, -10});
    Draw();
    const DrawList& after = renderer->lastDrawList();
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    EXPECT_EQ(after.indices, before.indices);
    EXPECT_EQ(std::memcmp(after.vertices.data(), before.vertices.data(),
                          before.vertices.size() * sizeof(Vertex)),
              0);
}

// Meshes and outlines keep what they built while nothing they were built from changes: after
// every kind of change, a part drawn again must give exactly what a newly made one gives.
TEST_F(Batching, KeptGeometryIsBuiltAgainAfterEveryChange) {
    auto mat = std::make_shared<Material>(Color{0, 1, 0, 1});
    auto mesh = std::make_shared<Mesh>(Mesh::Quad());
    mesh->colors.assign(4, Color{1, 1, 1, 1});
    MeshRenderer* part = Part({1, 2, 0}, mat);
    part->mesh = mesh;
    auto* line = part->object()->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->positions = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    Transform& at = part->transform();

    // The same part made afresh in a scene of its own.
    auto fresh = [&] {
        Scene other;
        auto* c = other.CreateObject("cam")->AddComponent<Camera>();
        c->transform().SetPosition({0, 0, -10});
        Object* o = other.CreateObject("part");
        o->transform.SetPosition(at.position());
        o->transform.SetRotation(at.rotation());
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(*mesh);
        r->sharedMaterial = mat;
        auto* l = o->AddComponent<LineRenderer>();
        l->useWorldSpace = line->useWorldSpace;
        l->loop = line->loop;
        l->positions = line->positions;
        l->startWidth = line->startWidth;
        l->endWidth = line->endWidth;
        l->startColor = line->startColor;
        l->endColor = line->endColor;
        auto again = Renderer::CreateNull();
        again->Render(other, *c, 64, 64);
        return again->lastDrawList();
    };
    auto same = [](const DrawList& a, const DrawList& b) {
        return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
               std::memcmp(a.vertices.data(), b.vertices.data(),
                           a.vertices.size() * sizeof(Vertex)) == 0;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             at.SetPosition({1.5f, 2, 0});
         }},
        {"turned",
         [&] {
             at.SetEulerAngles({0, 0, 30});
         }},
        {"vertex edited in place", [&] { mesh->vertices[2].x += 0.25f; }},
        {"colour edited in place",
         [&] {
             mesh->colors[1] = Color{1, 0, 0, 0.5f};
         }},
        {"triangles turned round",
         [&] { std::reverse(mesh->triangles.begin(), mesh->triangles.end()); }},
        {"uvs dropped", [&] { mesh->uv.clear(); }},
        {"outline point", [&] { line->positions[0].y = 0.75f; }},
        {"outline width", [&] { line->SetWidth(0.3f); }},
        {"outline colour",
         [&] {
             line->SetColor(Color{0, 0, 1, 1});
         }},
        {"outline in world space", [&] { line->useWorldSpace = true; }},
        {"outline opened", [&] { line->loop = false; }},
        {"mesh grown",
         [&] {
             mesh->vertices.push_back({0, 1, 0});
             mesh->colors.push_back(Color::white());
             mesh->triangles.insert(mesh->triangles.end(), {0, 1, 4});
         }},
    };
    Draw();
    for (const auto& c : cases) {
        c.change();
        Draw();
        EXPECT_TRUE(same(renderer->lastDrawList(), fresh())) << c.what;
    }
    // A mesh broken in place after it was drawn is no longer drawn.
    test::LogCapture log;
    mesh->triangles.push_back(99);
    mesh->triangles.insert(mesh->triangles.end(), {0, 1});
    Draw();
    EXPECT_EQ(renderer->stats().triangles, int(fresh().indices.size() / 3));
    EXPECT_EQ(log.lines.size(), 2u);  // once for each scene's broken mesh
}

}  // namespace
}  // namespace bw
