// Blending a camera's projection over time.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ProjectionBlender.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Runs timed blends of a camera's projection matrix and checks the matrix and how often the
// completion callback fires. The fixture records the camera's starting matrix and a perspective
// target, and each test starts a blend and then steps the scene, 0.1 s a frame.
class Blend : public ::testing::Test {
protected:
    Blend() {
        Object* o = scene.CreateObject("cam");
        cam = o->AddComponent<Camera>();
        blender = o->AddComponent<ProjectionBlender>();
        // The size comes before start is read, and its 2:1 shape matches the aspect given to the
        // target.
        cam->SetPixelSize(200, 100);
        start = cam->projectionMatrix();
        target = Matrix4x4::Perspective(60, 2, 0.3f, 1000);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
    Scene scene;
    Camera* cam;
    ProjectionBlender* blender;
    Matrix4x4 start, target;
    int completions = 0;
};

TEST_F(Blend, MidwayIsElementwiseMixAndEndIsExactTarget) {
    blender->BlendToMatrix(target, 1.0f, [&] { ++completions; });
    Frames(5);
    Matrix4x4 mid = Matrix4x4::Lerp(start, target, 0.5f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(cam->projectionMatrix().m[i], mid.m[i], 1e-4f) << i;
    EXPECT_EQ(completions, 0);
    // Eleven frames in all pass the 1 s end with room for rounding in the summed steps.
    Frames(6);
    EXPECT_EQ(cam->projectionMatrix(), target);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(blender->isBlending());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Blend, StoppedClockDoesNotFreezeTheBlend) {
    // Frames still pass 0.1 s each, so the blend must count unscaled time to finish.
    scene.time.timeScale = 0;
    blender->BlendToMatrix(target, 0.5f, [&] { ++completions; });
    Frames(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(Blend, ZeroTimeCompletesAtOnce) {
    blender->BlendToMatrix(target, 0, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cam->projectionMatrix(), target);
}

TEST_F(Blend, NewBlendReplacesOldWhoseCompletionNeverRuns) {
    int first = 0;
    blender->BlendToMatrix(target, 1.0f, [&] { ++first; });
    Frames(3);
    // Replaced at 0.3 s; the 2 s that follow would expose a first callback still waiting.
    blender->BlendToMatrix(start, 1.0f, [&] { ++completions; });
    Frames(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cam->projectionMatrix(), start);
}

TEST_F(Blend, CompletionMayStartTheNextBlend) {
    blender->BlendToMatrix(target, 0.2f, [&] {
        ++completions;
        // Starting a blend inside the callback must survive the end of the old one, or the count
        // would stay at 1.
        blender->BlendToMatrix(start, 0.2f, [&] { ++completions; });
    });
    Frames(10);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(cam->projectionMatrix(), start);
}

}  // namespace
}  // namespace bw
