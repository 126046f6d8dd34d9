#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/terrain/BackgroundManager.h"
#include "game/terrain/EnvironmentData.h"
#include "game/terrain/ParallaxBackground.h"

namespace bw {
namespace {

TEST(ParallaxBackground, FadeBandTintsInProportion) {
    struct Case {
        float altitude;
        bool invert;
        float minVelocity, speed;
        float share;
    };
    const Case cases[] = {
        {0, false, 0, 0, 1},         {40000, false, 0, 0, 1},    {44000, false, 0, 0, 0.5f},
        {46000, false, 0, 0, 0.25f}, {48000, false, 0, 0, 0},    {90000, false, 0, 0, 0},
        {44000, true, 0, 0, 0.5f},   {46000, true, 0, 0, 0.75f}, {0, false, 10, 5, 0.5f},
        {0, false, 10, 20, 1},
    };
    for (const Case& c : cases) {
        ParallaxBackground p;
        p.invertFadeOut = c.invert;
        p.minVelocity = c.minVelocity;
        p.colorFull = {0.8f, 0.6f, 1.0f};
        p.colorFaded = {0.0f, 0.2f, 0.0f};
        float m = p.FadeShare(c.altitude, c.speed);
        EXPECT_NEAR(m, c.share, 1e-5f) << c.altitude;
        Color t = p.TintAt(m);
        EXPECT_NEAR(t.r, 0.8f * m, 1e-5f) << c.altitude;
        EXPECT_NEAR(t.g, 0.2f + 0.4f * m, 1e-5f) << c.altitude;
    }
    // A band whose ends meet is a step.
    EXPECT_EQ(ParallaxBackground::FadeValue(5, 5, 5), 1);
    EXPECT_EQ(ParallaxBackground::FadeValue(5.01f, 5, 5), 0);
}

TEST(BackgroundManager, TheSkyDarkensHalfWayThroughTheBandAndFollowsTheCamera) {
    Scene scene;
    Object* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.1f, 0.9f, 0.1f};
    auto* m = BackgroundManager::Build(scene, *cam);
    EnvironmentData env;
    env.AtmosphereColor = {0.7f, 0.8f, 1.0f};
    env.AtmosphereFadeoutStart = 40000;
    env.AtmosphereFadeoutEnd = 48000;
    m->SetEnvironment(env);
    camObj->transform.SetPosition({30, 50, -10});
    scene.Frame(0.02f);
    EXPECT_EQ(m->AtmosphereMeshBackground->share(), 1);
    EXPECT_NEAR(m->AtmosphereMeshBackground->transform().position().x, 30, 1e-4f);
    camObj->transform.SetPosition({31, 44000, -10});
    scene.Frame(0.02f);
    const Color half = Color::Lerp(env.AtmosphereColor, BackgroundManager::kSpace, 0.5f);
    EXPECT_NEAR(m->AtmosphereMeshBackground->share(), 0.5f, 1e-4f);
    EXPECT_NEAR(cam->backgroundColor.r, half.r, 1e-4f);
    EXPECT_NEAR(cam->backgroundColor.b, half.b, 1e-4f);
    // Grounded layers keep their height; they follow the camera sideways.
    EXPECT_NEAR(m->AtmosphereMeshBackground->transform().position().x, 31, 1e-4f);
    EXPECT_NEAR(m->AtmosphereMeshBackground->transform().position().y, 0, 1e-4f);
    camObj->transform.SetPosition({31, 60000, -10});
    scene.Frame(0.02f);
    EXPECT_NEAR(cam->backgroundColor.b, BackgroundManager::kSpace.b, 1e-4f);
}

}  // namespace
}  // namespace bw
