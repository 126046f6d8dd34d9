// Camera projections and conversions between screen and world.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Compares each component within a tolerance, since float matrix arithmetic seldom lands on exact
// values.
void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A flat camera at (3, 4, -10) looking along +z, with a 400 by 200 pixel picture and a half-height
// of 5. The object lives in the scene, and cam only points into it.
class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        Object* o = scene.CreateObject("cam");
        o->transform.SetPosition({3, 4, -10});
        cam = o->AddComponent<Camera>();
        cam->SetPixelSize(400, 200);
        cam->orthographicSize = 5;
    }
    Scene scene;
    Camera* cam;
};

TEST_F(CameraFixture, OrthographicMapsVisibleRectToScreen) {
    // Half-height 5, aspect 2: x from -7 to 13, y from -1 to 9; depth 10 in front.
    ExpectVec(cam->WorldToScreenPoint({3, 4, 0}), {200, 100, 10});
    // The third component is the distance in front of the camera, not a clip depth: world z 0 is
    // 10 away from z -10, and z 5 below is 15 away.
    ExpectVec(cam->WorldToScreenPoint({-7, -1, 0}), {0, 0, 10});
    ExpectVec(cam->WorldToScreenPoint({13, 9, 5}), {400, 200, 15});
    // Pixel 100 of 400 is a quarter of the 20-unit width, so x is -7 + 5 = -2. Pixel 150 of 200 is
    // three quarters of the 10-unit height, so y is -1 + 7.5 = 6.5.
    ExpectVec(cam->ScreenToWorldPoint({100, 150, 10}), {-2, 6.5f, 0});
    Ray r = cam->ScreenPointToRay({100, 150, 0});
    ExpectVec(r.direction, {0, 0, 1});
}

TEST_F(CameraFixture, FlatViewReachesBehindTheCameraOnlyAsFarAsAsked) {
    // Clip depth of a point: inside [-1, 1] is drawn.
    auto clipZ = [this](float worldZ) {
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        return vp.MultiplyPoint({3, 4, worldZ}).z;
    };
    // The camera stands at z -10: a point at -15 is behind it.
    EXPECT_LT(clipZ(-15), -1) << "without reach the point behind is clipped";
    EXPECT_GT(clipZ(0), -1);
    // A reach of 20 moves the near limit from the camera's z -10 back to -30, so -29 is drawn and
    // -31 is not.
    cam->flatReachBehind = 20;
    for (float z : {-15.0f, -29.0f, 0.0f, 500.0f}) {
        const float c = clipZ(z);
        EXPECT_GE(c, -1) << z;
        EXPECT_LE(c, 1) << z;
    }
    EXPECT_LT(clipZ(-31), -1) << "beyond the reach it is clipped again";
    // Depth still orders: nearer points get smaller clip depths.
    EXPECT_LT(clipZ(-15), clipZ(-5));
    // A perspective view keeps its near plane.
    cam->orthographic = false;
    // The reach is still 20 for this matrix and 0 for the next; equal entries show that
    // perspective ignores it.
    const Matrix4x4 reaching = cam->projectionMatrix();
    cam->flatReachBehind = 0;
    const Matrix4x4 plain = cam->projectionMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(reaching.at(r, c), plain.at(r, c));
}

TEST_F(CameraFixture, PerspectiveRoundTripsAtAnyDepth) {
    cam->orthographic = false;
    for (float depth : {1.f, 10.f, 200.f}) {
        // Depth is measured along the view axis, not along the slanted ray, so even this
        // off-centre pixel lands at world z -10 + depth.
        Vector3 w = cam->ScreenToWorldPoint({50, 170, depth});
        EXPECT_NEAR(w.z, -10 + depth, 1e-2f);
        ExpectVec(cam->WorldToScreenPoint(w), {50, 170, depth}, 1e-2f);
    }
    // The centre ray goes straight ahead.
    ExpectVec(cam->ScreenPointToRay({200, 100, 0}).direction, {0, 0, 1});
}

TEST_F(CameraFixture, OverrideWinsUntilReset) {
    Matrix4x4 own = cam->projectionMatrix();
    Matrix4x4 other = Matrix4x4::Perspective(60, 2, 0.3f, 1000);
    cam->SetProjectionMatrix(other);
    EXPECT_EQ(cam->projectionMatrix(), other);
    cam->orthographicSize = 20;  // own settings no longer matter while overridden
    EXPECT_EQ(cam->projectionMatrix(), other);
    // Puts back the size that own was computed with; after the reset the matrix is built from the
    // settings again and has to match it.
    cam->orthographicSize = 5;
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), own);
}

TEST(CameraMain, PrefersTaggedActiveCamera) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera* a = scene.CreateObject("a")->AddComponent<Camera>();
    Object* bo = scene.CreateObject("b");
    bo->tag = "MainCamera";
    Camera* b = bo->AddComponent<Camera>();
    // The tag beats creation order, as a was made first.
    EXPECT_EQ(Camera::Main(scene), b);
    // Switching the tagged object off takes its camera out of the choice, and the untagged active
    // one steps in.
    bo->SetActive(false);
    EXPECT_EQ(Camera::Main(scene), a);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Two scenes live at once, so a search that looked beyond the scene it was given would find the
// wrong camera.
TEST(CameraMain, TaggedFirstThenAnyLiveOneOfThisSceneOnly) {
    Scene a, b;
    Camera* plain = a.CreateObject("plain")->AddComponent<Camera>();
    Object* mainObj = a.CreateObject("main");
    mainObj->tag = "MainCamera";
    Camera* tagged = mainObj->AddComponent<Camera>();
    Camera* other = b.CreateObject("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(a), tagged);
    EXPECT_EQ(Camera::Main(b), other);
    mainObj->SetActive(false);
    EXPECT_EQ(Camera::Main(a), plain);
    // Active again before Destroy, so that the removal mark alone, not the inactive state, rules
    // the camera out.
    mainObj->SetActive(true);
    a.Destroy(mainObj);
    EXPECT_EQ(Camera::Main(a), plain) << "a camera marked for removal is no longer the main one";
    // Destroy only marks the object; this call takes it out. The answer has to be the same before
    // and after.
    a.RemoveDestroyed();
    EXPECT_EQ(Camera::Main(a), plain);
    a.Destroy(plain->object());
    a.RemoveDestroyed();
    EXPECT_EQ(Camera::Main(a), nullptr);
}

}  // namespace
}  // namespace bw
