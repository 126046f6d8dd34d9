#include <gtest/gtest.h>

#include <algorithm>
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

// The haze colours a band of the view; its quad is cut to that band with the same picture
// coordinates, so every height it leaves out would have been clear, wherever the picture scrolls.
TEST(BackgroundManager, TheHazeIsDrawnOnlyOverTheBandItColours) {
    const auto haze = AtmospherePicture("haze");
    const auto stars = AtmospherePicture("stars");
    ASSERT_TRUE(haze && stars);
    const PictureBand band = ColouredBand(*haze);
    ASSERT_TRUE(band.bounded);
    EXPECT_FALSE(ColouredBand(*stars).bounded) << "a repeating picture shows everywhere";
    Texture clear(Image(4, 8, Color::clear()));
    clear.wrapMode = WrapMode::Clamp;
    Mesh none = Mesh::Quad(1, 1);
    EXPECT_FALSE(BackgroundManager::CutToBand(none, ColouredBand(clear), {1, 1}, {0, 0}))
        << "a clear picture is not drawn";
    struct Case {
        const char* what;
        Vector2 scale, offset;
        bool shown;
    } cases[] = {
        {"as the game shows it", {1, 1}, {0, 0}, true},
        {"scrolled up", {1, 1}, {0, 0.3f}, true},
        {"scrolled down", {1, 1}, {0, -0.35f}, true},
        {"half the band beyond the top", {1, 1}, {0, -0.5f}, true},
        {"stretched", {1, 0.5f}, {0, 0.2f}, true},
        {"upside down", {1, -1}, {0, 1}, true},
        {"scrolled out of the view", {1, 1}, {0, 3}, false},
    };
    for (const Case& c : cases) {
        Mesh m = Mesh::Quad(1, 1);
        ASSERT_EQ(BackgroundManager::CutToBand(m, band, c.scale, c.offset), c.shown) << c.what;
        float lo = 1, hi = 0;
        if (c.shown) {
            ASSERT_EQ(m.vertices.size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                // Same picture coordinates as the whole quad had at that point.
                EXPECT_FLOAT_EQ(m.uv[i].x, m.vertices[i].x + 0.5f) << c.what;
                EXPECT_FLOAT_EQ(m.uv[i].y, m.vertices[i].y + 0.5f) << c.what;
                lo = std::min(lo, m.uv[i].y);
                hi = std::max(hi, m.uv[i].y);
            }
            EXPECT_GE(lo, 0) << c.what;
            EXPECT_LE(hi, 1) << c.what;
            EXPECT_LE(hi - lo, (band.hi - band.lo) / std::fabs(c.scale.y) + 1e-5f)
                << c.what << ": no more than the band";
        }
        // Every height of the view outside the cut samples a clear picture, and the picture
        // shows somewhere inside it.
        float inside = 0;
        for (int i = 0; i <= 2000; ++i) {
            const float u = i / 2000.0f;
            const float v = u * c.scale.y + c.offset.y;
            const float a = haze->image().GetPixelBilinear(0.5f, v, WrapMode::Clamp).a;
            if (u < lo || u > hi) {
                EXPECT_EQ(a, 0) << c.what << " at " << u;
            } else {
                inside = std::max(inside, a);
            }
        }
        if (c.shown) {
            EXPECT_GT(inside, 0.5f) << c.what;
        }
    }

    // In the game: at the ground the haze's quad spans the band alone, the stars' the whole view.
    Scene scene;
    Object* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* mgr = BackgroundManager::Build(scene, *cam);
    EnvironmentData env;
    env.AtmosphereImageBackground = "stars";
    env.AtmosphereImageForeground = "haze";
    env.AtmosphereFadeoutStart = 0;
    env.AtmosphereFadeoutEnd = 1000;
    mgr->SetEnvironment(env);
    camObj->transform.SetPosition({0, 500, -30});
    scene.Frame(0.02f);
    auto height = [](ParallaxBackground* layer) {
        const Mesh& m = *layer->object()->GetComponent<MeshRenderer>()->mesh;
        return m.bounds().size().y;
    };
    EXPECT_TRUE(mgr->AtmosphereMeshForeground->object()->GetComponent<MeshRenderer>()->visible);
    EXPECT_LT(height(mgr->AtmosphereMeshForeground.get()), 0.4f) << "most of the view is left out";
    EXPECT_FLOAT_EQ(height(mgr->AtmosphereMeshBackground.get()), 1);
}

}  // namespace
}  // namespace bw
