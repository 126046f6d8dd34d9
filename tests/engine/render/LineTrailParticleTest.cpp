// Lines keep sharp corners, trails record and forget the path, particle systems play and stop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/LineBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Feeds lines, trails and particle systems small known inputs and checks the vertices, points and
// counts that result. Line geometry goes into a DrawList, through BuildLine or a component's
// Collect, and Finish comes before the list is read. Trails and particles advance only through the
// scene's Frame in 0.1 s steps, so expected counts follow from rate, lifetime and number of
// frames.
TEST(Line, ClosedSquareHasMitredCornersAndNoExtraVertices) {
    DrawList list;
    auto w = list.Begin(nullptr, false, 0);
    LineStyle style;
    style.startWidth = style.endWidth = 0.2f;
    style.loop = true;
    // The first point repeated at the end is the same loop.
    BuildLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, style, w);
    list.Finish();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.indices.size(), 4u * 6);
    // Each corner's outer vertex sits diagonally out by half the width on both axes.
    bool outer = false;
    // Half of width 0.2 is 0.1, so the corner at (1, 0) needs its outer vertex at (1.1, -0.1).
    for (const auto& v : list.vertices)
        if (std::fabs(v.x - 1.1f) < 1e-5f && std::fabs(v.y + 0.1f) < 1e-5f) outer = true;
    EXPECT_TRUE(outer);
}

TEST(Line, DegenerateInputDrawsNothing) {
    for (std::vector<Vector3> pts :
         {std::vector<Vector3>{}, {{1, 1}}, {{1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {NAN, 0}}}) {
        DrawList list;
        auto w = list.Begin(nullptr, false, 0);
        BuildLine(pts, {}, w);
        list.Finish();
        EXPECT_TRUE(list.indices.empty());
    }
}

TEST(Line, LocalSpaceFollowsTheObject) {
    Scene scene;
    Object* o = scene.CreateObject("o");
    auto* line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->positions = {{0, 0}, {1, 0}};
    // The line runs along x from its own origin, so its width spreads only in y and no vertex may
    // lie left of 10.
    o->transform.SetPosition({10, 0, 3});
    DrawList list;
    line->Collect(list);
    list.Finish();
    for (const auto& v : list.vertices) {
        EXPECT_GE(v.x, 10 - 1e-5f);
        EXPECT_FLOAT_EQ(v.z, 3);
    }
}

class Trail : public ::testing::Test {
protected:
    Trail() {
        o = scene.CreateObject("pen");
        trail = o->AddComponent<TrailRenderer>();
        trail->minVertexDistance = 0.5f;
        trail->time = 1.0f;
    }
    void MoveTo(float x, float y) {
        o->transform.SetPosition({x, y, 0});
        scene.Frame(0.1f);
    }
    Scene scene;
    Object* o;
    TrailRenderer* trail;
};

TEST_F(Trail, RecordsOnlyPointsFarEnoughApart) {
    MoveTo(0.2f, 0);
    MoveTo(0.6f, 0);
    // Distance counts from the last kept point: 1.0 is only 0.4 from 0.6 and is skipped, while
    // (1.0, 0.7) is about 0.81 away and is kept.
    MoveTo(1.0f, 0);
    MoveTo(1.0f, 0.7f);
    auto pts = trail->GetPositions();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1], (Vector3{0.6f, 0, 0}));
    EXPECT_EQ(pts[2], (Vector3{1.0f, 0.7f, 0}));
}

TEST_F(Trail, ForgetsPointsOlderThanItsTime) {
    for (int i = 1; i <= 20; ++i) MoveTo(float(i), 0);
    // 2 s of frames, 1 s of life: only the last ten or so remain.
    EXPECT_LE(trail->positionCount(), 11);
    // Steps of one unit all pass the 0.5 spacing, so each frame adds a point and about 1.0 / 0.1 =
    // 10 survive.
    EXPECT_GE(trail->positionCount(), 9);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Trail, CornersAreRounded) {
    MoveTo(1, 0);
    MoveTo(1, 1);
    DrawList rounded, sharp;
    trail->Collect(rounded);
    // No frame runs between the two collects, so the path is the same and only the corner setting
    // can change the vertex count.
    trail->numCornerVertices = 0;
    trail->Collect(sharp);
    rounded.Finish();
    sharp.Finish();
    EXPECT_GT(rounded.vertices.size(), sharp.vertices.size() + 5);
}

TEST(Particles, PlayEmitsStopEndsAndParticlesDie) {
    Scene scene;
    auto* ps = scene.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 12;
    ps->rateOverTime = 20;
    ps->startLifetime = 0.5f;
    scene.Frame(0.1f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    scene.Frame(0.1f);
    // 20 per second over 0.1 s adds 2 to the burst of 12.
    EXPECT_EQ(ps->particleCount(), 14);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // 0.6 s outlasts the 0.5 s lifetime, and the count reaches zero only if Stop also ended
    // emission.
    for (int i = 0; i < 6; ++i) scene.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Particles, OneShotStopsAfterItsDuration) {
    Scene scene;
    auto* ps = scene.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.3f;
    scene.Frame(0.1f);  // Start plays it
    EXPECT_TRUE(ps->isPlaying());
    // With the first frame this makes 0.5 s, well past the 0.3 s duration.
    for (int i = 0; i < 4; ++i) scene.Frame(0.1f);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace bw
