#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/terrain/AtmospherePicture.h"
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
    // The layers are the sky around the camera: they follow it sideways and up.
    EXPECT_NEAR(m->AtmosphereMeshBackground->transform().position().x, 31, 1e-4f);
    EXPECT_NEAR(m->AtmosphereMeshBackground->transform().position().y, 44000, 1e-4f);
    EXPECT_NEAR(m->AtmosphereMeshForeground->transform().position().y, 44000, 1e-4f);
    camObj->transform.SetPosition({31, 60000, -10});
    scene.Frame(0.02f);
    EXPECT_NEAR(cam->backgroundColor.b, BackgroundManager::kSpace.b, 1e-4f);
}

// In full air a sky colour set from outside stands through a change of environment; higher up
// the new environment's sky is written even where its fade equals the old one's.
TEST(BackgroundManager, ANewEnvironmentRewritesTheSkyOnlyAboveFullAir) {
    Scene scene;
    Object* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* m = BackgroundManager::Build(scene, *cam);
    EnvironmentData blue, sand;
    blue.AtmosphereColor = {0.7f, 0.8f, 1.0f};
    sand.AtmosphereColor = {0.9f, 0.8f, 0.6f};
    m->SetEnvironment(blue);
    camObj->transform.SetPosition({0, 50, -10});
    scene.Frame(0.02f);
    const Color script{0.1f, 0.9f, 0.1f};
    cam->backgroundColor = script;
    m->SetEnvironment(sand);
    scene.Frame(0.02f);
    EXPECT_EQ(cam->backgroundColor, script);
    camObj->transform.SetPosition({0, 44000, -10});
    scene.Frame(0.02f);
    EXPECT_NEAR(cam->backgroundColor.b,
                Color::Lerp(sand.AtmosphereColor, BackgroundManager::kSpace, 0.5f).b, 1e-4f);
    m->SetEnvironment(blue);
    scene.Frame(0.02f);
    EXPECT_NEAR(cam->backgroundColor.b,
                Color::Lerp(blue.AtmosphereColor, BackgroundManager::kSpace, 0.5f).b, 1e-4f);
    EXPECT_NEAR(cam->fogColor.r, cam->backgroundColor.r, 1e-6f);
}

TEST(ParallaxBackground, AGroundedLayerKeepsItsHeightAndFollowsSideways) {
    Scene scene;
    Object* o = scene.CreateObject("Layer");
    o->transform.SetPosition({0, 12, 300});
    auto* p = o->AddComponent<ParallaxBackground>();
    Vector3 cam{40, 900, -10};
    p->cameraPosition = [&cam] { return cam; };
    scene.Frame(0.02f);
    EXPECT_NEAR(o->transform.position().x, 40, 1e-4f);
    EXPECT_NEAR(o->transform.position().y, 12, 1e-4f);
    EXPECT_NEAR(o->transform.position().z, 300, 1e-4f);
    p->Grounded = false;
    cam = {-5, 700, -10};
    scene.Frame(0.02f);
    EXPECT_NEAR(o->transform.position().x, -5, 1e-4f);
    EXPECT_NEAR(o->transform.position().y, 700, 1e-4f);
}

// The two pictures by altitude: the haze shows in the air and the stars beyond it; with no air
// at all (the Moon's band ends a unit above the ground) the stars show at the ground.
TEST(BackgroundManager, StarsComeInAndTheHazeGoesAsTheAirThinsOut) {
    Scene scene;
    Object* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* m = BackgroundManager::Build(scene, *cam);
    EnvironmentData air;
    air.AtmosphereColor = {0.7f, 0.8f, 1.0f};
    air.AtmosphereImageBackground = "stars";
    air.AtmosphereImageForeground = "haze";
    EnvironmentData moon = air;
    moon.AtmosphereFadeoutStart = 0;
    moon.AtmosphereFadeoutEnd = 1;
    moon.AtmosphereColor = {0.05f, 0.05f, 0.08f};
    moon.AtmosphereImageForeground = "";
    const float haze = BackgroundManager::PictureTints("haze", air.AtmosphereColor).full.a;
    struct Case {
        const EnvironmentData* env;
        float altitude;
        float stars, haze;
    };
    for (const Case& c :
         {Case{&air, 50, 0, haze}, Case{&air, 44000, 0.5f, haze * 0.5f}, Case{&air, 60000, 1, 0},
          Case{&moon, 50, 1, 0}, Case{&moon, 30000, 1, 0}}) {
        m->SetEnvironment(*c.env);
        camObj->transform.SetPosition({0, c.altitude, -30});
        scene.Frame(0.02f);
        const bool airless = c.env == &moon;
        EXPECT_NEAR(m->pictureShown(m->AtmosphereMeshBackground.get()), c.stars, 1e-3f)
            << (airless ? "moon " : "air ") << c.altitude;
        EXPECT_NEAR(m->pictureShown(m->AtmosphereMeshForeground.get()), c.haze, 1e-3f)
            << (airless ? "moon " : "air ") << c.altitude;
        // The stars are a picture of our own, drawn behind the landscape.
        auto* r = m->AtmosphereMeshBackground->object()->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r && r->sharedMaterial && r->sharedMaterial->mainTexture);
        EXPECT_TRUE(r->sharedMaterial->background);
        EXPECT_EQ(r->sharedMaterial->mainTexture->width(), kStarsSize);
        // A picture faded out is not drawn at all; a world without air has no haze to draw.
        EXPECT_EQ(r->visible, c.stars > 0) << c.altitude;
        auto* h = m->AtmosphereMeshForeground->object()->GetComponent<MeshRenderer>();
        EXPECT_EQ(h->visible, c.haze > 0) << c.altitude;
        EXPECT_EQ(h->sharedMaterial->mainTexture == nullptr, airless);
    }
    // Unknown picture names give no picture rather than a blank quad over the sky.
    EnvironmentData odd = air;
    odd.AtmosphereImageBackground = "nebula.png";
    m->SetEnvironment(odd);
    scene.Frame(0.02f);
    EXPECT_FALSE(m->AtmosphereMeshBackground->object()->GetComponent<MeshRenderer>()->visible);
    EXPECT_EQ(m->pictureShown(m->AtmosphereMeshBackground.get()), 0);
}

// A layer fills the view wherever the camera is: the perspective frustum at its depth, or the
// flat view's receding backdrop (which draws that depth shrunk toward the eye line).
TEST(BackgroundManager, TheLayersCoverTheViewFlatAndInPerspective) {
    Scene scene;
    Object* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetPixelSize(1280, 720);
    cam->backdropDepth = 1;
    cam->backdropPlaneZ = -5;
    auto* m = BackgroundManager::Build(scene, *cam);
    EnvironmentData env;
    env.AtmosphereImageBackground = "stars";
    env.AtmosphereImageForeground = "haze";
    m->SetEnvironment(env);
    struct Case {
        bool flat;
        float zoom;
    };
    for (const Case& c : {Case{true, 1}, Case{true, 14}, Case{true, 40}, Case{false, 10}}) {
        cam->orthographic = c.flat;
        cam->orthographicSize = c.zoom;
        camObj->transform.SetPosition({100, 300, -3 * c.zoom});
        scene.Frame(0.02f);
        for (ParallaxBackground* layer :
             {m->AtmosphereMeshBackground.get(), m->AtmosphereMeshForeground.get()}) {
            const Vector3 at = layer->transform().position();
            const Vector3 size = layer->transform().localScale();
            // The layer's top right corner as the frame draws it.
            FrameParams f;
            if (c.flat) {
                f.warpDepth = cam->backdropDepth * cam->orthographicSize;
                f.warpPlaneZ = cam->backdropPlaneZ;
                f.warpCenter = camObj->transform.position().xy();
            }
            const Vector3 corner = RecededPoint(f, at + Vector3{size.x / 2, size.y / 2, 0});
            float halfHeight = c.zoom;
            if (!c.flat)
                halfHeight = (at.z - camObj->transform.position().z) *
                             std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
            const float drawnHalf = corner.y - 300;
            EXPECT_GE(drawnHalf, halfHeight) << (c.flat ? "flat " : "perspective ") << c.zoom;
            EXPECT_LE(drawnHalf, halfHeight * 1.1f) << "far larger than the view";
            EXPECT_NEAR(size.x / size.y, cam->aspect(), 1e-3f);
        }
        // The stars keep their size on screen: one repeat per 256 pixels whatever the zoom.
        EXPECT_NEAR(m->AtmosphereMeshBackground->textureScale.y, 720 * 1.05f / kStarsSize, 1e-3f);
    }
}

}  // namespace
}  // namespace bw
