// The water's moving pictures and its splashes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/terrain/Splash.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/WaterDistortion.h"
#include "game/terrain/WaterLine.h"

namespace bw {
namespace {

// Time is fed in 20 small steps, as frames would. A speed of 0.6 over 2 s gives 1.2, which wraps
// to 0.2 in x, while 0.7 in y runs on to 1.4. Landing on 1 does not wrap, and negative offsets
// stay negative.
TEST(WaterSurfaceTest, RipplesDriftAndWrapOnlyAcross) {
    struct Case {
        Vector2 speed;
        float seconds;
        Vector2 expect;
    };
    // x wraps back by whole widths once beyond 1; y runs on.
    const Case cases[] = {{{0.25f, 0.5f}, 2, {0.5f, 1.0f}},
                          {{0.6f, 0.7f}, 2, {0.2f, 1.4f}},
                          {{1.5f, 0}, 2, {1.0f, 0}},
                          {{-0.3f, -0.2f}, 2, {-0.6f, -0.4f}}};
    for (const Case& c : cases) {
        WaterDistortion w;
        w.MoveSpeed1 = c.speed;
        w.MoveSpeed2 = c.speed;
        for (int i = 0; i < 20; ++i) w.Advance(c.seconds / 20);
        EXPECT_NEAR(w.off1.x, c.expect.x, 1e-4f) << c.speed.x;
        EXPECT_NEAR(w.off1.y, c.expect.y, 1e-4f) << c.speed.y;
        EXPECT_NEAR(w.off2.x, c.expect.x, 1e-4f);
    }
    // The defaults drift by -0.025 and -0.015 a second, in x only.
    TextureOffsetter t;
    t.Advance(2);
    EXPECT_NEAR(t.offset1.x, -0.05f, 1e-6f);
    EXPECT_NEAR(t.offset2.x, -0.03f, 1e-6f);
    EXPECT_EQ(t.offset1.y, 0);
    // Hours later the offsets still stay within a width.
    for (int i = 0; i < 100; ++i) t.Advance(60);
    // Without wrapping, offset1 would be near -150 after these 6002 seconds.
    EXPECT_GE(t.offset1.x, -1);
    EXPECT_GE(t.offset2.x, -1);
}

// Puts a water trigger and falling boxes into a bare scene and steps the physics by hand. Call
// Water before reading splasher, which is null until then.
class SplashTest : public ::testing::Test {
protected:
    SplashTest() { Log::SetQuiet(true); }
    ~SplashTest() override { Log::SetQuiet(false); }
    Object* Water(float level) {
        Object* o = scene.CreateObject("Water");
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetTrigger(true);
        // The box is centred at half its height, so it spans y from 0 to level and its top edge is
        // the water line. It reaches from x = -50 to 50.
        box->SetSize({100, level});
        box->SetOffset({0, level * 0.5f});
        splasher = o->AddComponent<WaterSplasher>();
        splasher->waterLevel = level;
        return o;
    }
    // y is the centre of a 1 x 1 box, so its lower edge starts at y - 0.5.
    Rigidbody2D* Falling(float x, float y, float vy) {
        Object* o = scene.CreateObject("box");
        o->transform.SetPosition({x, y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        rb->SetVelocity({0, vy});
        return rb;
    }
    int Splashes() {
        int n = 0;
        // A splash already marked for removal no longer counts, even while the scene still lists
        // it.
        for (Object* o : scene.objects()) n += o->name == "Splash" && !o->destroyPending();
        return n;
    }
    // Destroyed objects are cleared after each step, so the next step and the counts do not meet
    // them again.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            scene.RunFixedStep();
            scene.RemoveDestroyed();
        }
    }
    Scene scene;
    WaterSplasher* splasher = nullptr;
};

// The first box has its lower edge at 10.5, half a unit above the water. At 8 units a second and
// 0.02 s a step it falls at least 0.16 a step and touches the water well within ten steps.
TEST_F(SplashTest, AFastBodySplashesAtTheWaterLineAndTheSplashGoesAfterItsLife) {
    Water(10);
    Falling(0, 11, -8);
    Falling(20, 10.52f, -0.1f);  // lowered in gently: no splash
    Steps(10);
    ASSERT_EQ(Splashes(), 1);
    EXPECT_EQ(splasher->made, 1);
    for (Object* o : scene.objects()) {
        if (o->name != "Splash") continue;
        EXPECT_NEAR(o->transform.position().y, 10, 1e-4f);
    }
    // 1.5 s on the physics clock at 0.02 s a step, and a little more.
    Steps(70);
    // With the first ten steps that makes 80, or 1.6 s.
    EXPECT_EQ(Splashes(), 0);
    // The count belongs to the class and not to a scene, so a value left above 0 would carry over
    // into later tests.
    EXPECT_EQ(Splash::alive, 0);
}

TEST_F(SplashTest, APileTippedInMakesOnlySoManySplashes) {
    Water(10);
    // The boxes stand 3 apart from x = -45 to 42, all over the water and clear of each other. They
    // go in within a few steps, before the first splash can expire, so the cap has to hold.
    for (int i = 0; i < 30; ++i) Falling(-45.0f + 3 * i, 11, -10);
    Steps(10);
    EXPECT_EQ(Splashes(), splasher->maxAlive);
}

// A world with water 30 units deep, and a small chunk of it.
EnvironmentData WaterWorld() {
    EnvironmentData env;
    env.waterLevel = 30;
    for (int i = 0; i < 4; ++i) env.HeightTextures.push_back(HeightTexture{});
    return env;
}

// Resolution and environment are set before Generate, which builds the chunk from them. The
// callback keeps a reference to env, so the caller's object must live as long as the chunk may ask
// for it.
Object* SmallChunk(Scene& scene, const EnvironmentData& env) {
    Object* o = scene.CreateObject("chunk");
    auto* c = o->AddComponent<TerrainChunk>();
    c->resolution = 17;
    c->environment = [&env] { return &env; };
    c->Generate(0, 0);
    return o;
}

TEST(WaterLookTest, ChunkWaterHasMovingPicturesOfStableSize) {
    Log::SetQuiet(true);
    Scene scene;
    EnvironmentData env = WaterWorld();
    Object* front = SmallChunk(scene, env)->FindChild("Water Front");
    ASSERT_TRUE(front);
    auto* r = front->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->sharedMaterial && r->sharedMaterial->mainTexture);
    EXPECT_TRUE(r->sharedMaterial->isTransparent());
    // The picture repeats about every 6 units across the face and up its depth.
    float maxU = 0, maxV = 0;
    for (Vector2 uv : r->mesh->uv) {
        maxU = std::max(maxU, uv.x);
        maxV = std::max(maxV, uv.y);
    }
    // The largest uv is the number of repeats: 30 units of depth at 6 units a picture give 5. Half
    // a repeat of slack lets the picture size be fitted to the face.
    EXPECT_NEAR(maxU, TerrainLayout::Width / 6.0f, 0.5f);
    EXPECT_NEAR(maxV, 30 / 6.0f, 0.5f);
    const Vector2 before = r->sharedMaterial->mainTextureOffset;
    // Thirty frames of 0.05 s are 1.5 s of drift, toward negative x.
    for (int i = 0; i < 30; ++i) scene.Frame(0.05f);
    EXPECT_LT(r->sharedMaterial->mainTextureOffset.x, before.x) << "the face drifts";
    Log::SetQuiet(false);
}

// The surface line is drawn a couple of pixels wide through any camera: a width in world units
// covered a close view with a band (0.3 units are a tenth of the screen at zoom 1).
TEST(WaterLookTest, TheSurfaceLineKeepsItsPixelWidthAtEveryZoom) {
    Log::SetQuiet(true);
    Scene scene;
    EnvironmentData env = WaterWorld();
    Object* front = SmallChunk(scene, env)->FindChild("Water Front");
    ASSERT_TRUE(front);
    auto* line = front->GetComponent<LineRenderer>();
    auto* keeper = front->GetComponent<WaterLine>();
    ASSERT_TRUE(line && keeper);
    Object* eye = scene.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    auto* cam = eye->AddComponent<Camera>();
    cam->SetPixelSize(1280, 720);
    // The perspective cases place the camera relative to this depth, so that their distance is
    // measured to the line itself.
    const float lineZ = line->transform().position().z;
    struct Case {
        bool flat;
        float sizeOrDistance;
    };
    // The cases run on one camera and one line, so the width must follow each change of zoom or
    // projection, not just the first view.
    for (const Case& k : {Case{true, 1}, Case{true, 2}, Case{true, 14}, Case{true, 40},
                          Case{false, 5}, Case{false, 120}}) {
        cam->orthographic = k.flat;
        if (k.flat) {
            cam->orthographicSize = k.sizeOrDistance;
            eye->transform.SetPosition({250, 30, -3 * k.sizeOrDistance});
        } else {
            eye->transform.SetPosition({250, 30, lineZ - k.sizeOrDistance});
        }
        // The width is adjusted during a frame, so one has to run after the camera moves and
        // before the width is read.
        scene.Frame(0.016f);
        // World units per pixel where the line stands.
        const float half =
            k.flat ? k.sizeOrDistance
                   : k.sizeOrDistance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        // The view is 2 * half units high over 720 pixels: at orthographic size 1 a pixel is 2 /
        // 720, about 0.0028 units.
        const float perPixel = 2 * half / 720;
        EXPECT_NEAR(line->startWidth / perPixel, keeper->pixels, 0.01f)
            << (k.flat ? "flat, zoom " : "perspective, distance ") << k.sizeOrDistance;
        EXPECT_EQ(line->startWidth, line->endWidth);
    }
    // Close up it is far thinner than the old fixed width.
    cam->orthographic = true;
    cam->orthographicSize = 1;
    scene.Frame(0.016f);
    // At this zoom 0.01 units are 3.6 pixels, while a width of 0.3 would cover 108.
    EXPECT_LT(line->startWidth, 0.01f);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace bw
