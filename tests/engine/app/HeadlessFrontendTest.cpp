// Headless runs rasterise a picture only when one is wanted, and the picture shows the last frame.
#include <gtest/gtest.h>

#include "engine/app/HeadlessFrontend.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Runs a small scene without a window and counts how often it is really rasterised. Each frame
// hands the scene to the frontend's Draw, yet picturesDrawn rises only when a screenshot is saved
// after a new frame. The colour of the centre pixel tells whether that picture shows the latest
// state: red with the quad there, black once it has moved away.
TEST(HeadlessFrontend, DrawsOnlyWantedPicturesOfTheLatestFrame) {
    Log::SetQuiet(true);
    HeadlessFrontend front(64, 64);
    Log::SetQuiet(false);
    if (!front.hasGl()) GTEST_SKIP() << "no offscreen GL";
    Scene scene;
    Object* c = scene.CreateObject("cam");
    c->transform.SetPosition({0, 0, -10});
    Camera* cam = c->AddComponent<Camera>();
    cam->orthographicSize = 2;
    cam->backgroundColor = Color::black();
    Object* quad = scene.CreateObject("quad");
    auto* r = quad->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(Mesh::Quad(1, 1));
    auto mat = std::make_shared<Material>(Color{1, 0, 0, 1});
    // The scene has no light, so the material must show its plain red.
    mat->lit = false;
    r->sharedMaterial = mat;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1 / 60.f, [&] { front.Draw(scene); });
    };
    test::TempDir dir;
    auto centre = [&](const std::string& name) {
        EXPECT_TRUE(front.SaveScreenshot(dir / name));
        auto img = Png::Load(dir / name);
        // An image that cannot be loaded counts as blue, so the checks for red fail instead of
        // reading an empty result.
        return img ? img->GetPixel(32, 32) : Color{0, 0, 1, 1};
    };

    frames(120);
    EXPECT_EQ(front.picturesDrawn(), 0) << "frames nobody looks at are not rasterised";
    EXPECT_EQ(cam->pixelWidth(), 64) << "the camera is still sized for pointer rays";
    EXPECT_GT(centre("a.png").r, 0.9f);
    EXPECT_EQ(front.picturesDrawn(), 1);
    EXPECT_GT(centre("b.png").r, 0.9f);
    EXPECT_EQ(front.picturesDrawn(), 1) << "a second picture of the same frame is not drawn again";

    // Moved away: the next picture shows where it is now, not the stale one.
    quad->transform.SetPosition({5, 0, 0});
    // A frame has to run after the move, because a second screenshot of the same frame reuses the
    // picture already drawn.
    frames(1);
    EXPECT_LT(centre("c.png").r, 0.1f);
    EXPECT_EQ(front.picturesDrawn(), 2);
}

}  // namespace
}  // namespace bw
