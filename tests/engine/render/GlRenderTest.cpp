// Drawing offscreen through GL and reading the pixels back. Skipped where no GL context can be
// made (no Mesa, no EGL).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {

class GlRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        context = OffscreenContext::Create(&why).release();
        if (context) gl = Renderer::CreateGl(true, &why).release();
        if (!gl) skipReason = new std::string(why);
    }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
        delete context;
        context = nullptr;
    }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no offscreen GL: " << *skipReason;
        Object* c = scene.CreateObject("cam");
        c->transform.SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 2;  // 4 × 4 world units on a 64 × 64 picture: 16 px per unit
        cam->backgroundColor = Color::black();
    }
    MeshRenderer* Quad(Vector3 at, Color c, float size = 1) {
        Object* o = scene.CreateObject("quad");
        o->transform.SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Quad(size, size));
        r->sharedMaterial = std::make_shared<Material>(c);
        return r;
    }
    Image Draw() {
        gl->Render(scene, *cam, 64, 64);
        return gl->ReadPixels();
    }
    static void ExpectPixel(const Image& img, int x, int y, Color want, float tol = 3.f / 255) {
        Color got = img.GetPixel(x, y);
        EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << y;
    }

    static inline OffscreenContext* context = nullptr;
    static inline Renderer* gl = nullptr;
    static inline std::string* skipReason = nullptr;
    Scene scene;
    Camera* cam = nullptr;
};

TEST_F(GlRender, ColouredQuadLandsWhereTheCameraSeesIt) {
    Quad({1, 1, 0}, {1, 0, 0, 1});
    Image img = Draw();
    ASSERT_EQ(img.width(), 64);
    // World (1, 1) is pixel (48, 48), counted from the lower left; the quad spans 40..56.
    ExpectPixel(img, 48, 48, {1, 0, 0});
    ExpectPixel(img, 41, 41, {1, 0, 0});
    ExpectPixel(img, 16, 16, Color::black());
    ExpectPixel(img, 38, 48, Color::black());
}

TEST_F(GlRender, SmallerZIsInFrontWhateverTheDrawOrder) {
    Quad({0, 0, 1}, {0, 0, 1, 1}, 2);
    Quad({0, 0, -1}, {0, 1, 0, 1}, 1);  // nearer, different material, added later
    Quad({0, 0, 2}, {1, 1, 1, 1}, 3);   // farthest, added last
    Image img = Draw();
    ExpectPixel(img, 32, 32, {0, 1, 0});
    ExpectPixel(img, 32 + 12, 32, {0, 0, 1});
    ExpectPixel(img, 32 + 20, 32, {1, 1, 1});
}

TEST_F(GlRender, CulledMaterialsShowOnlyTheSideFacingTheCamera) {
    struct Case {
        bool cull, turned, shown;
    };
    for (Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true},
                   Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.cull ? "culled" : "plain") + (c.turned ? ", turned" : ""));
        Scene fresh;
        Object* co = fresh.CreateObject("cam");
        co->transform.SetPosition({0, 0, -10});
        Camera* camera = co->AddComponent<Camera>();
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::black();
        Object* o = fresh.CreateObject("quad");
        // Turned half round about y, the quad shows the camera its back.
        if (c.turned) o->transform.SetRotation(Quaternion::Euler({0, 180, 0}));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Quad(2, 2));
        auto m = std::make_shared<Material>(Color{0, 1, 0, 1});
        m->cullBack = c.cull;
        r->sharedMaterial = m;
        // A plain quad behind it, so the culled state cannot leak into the next surface.
        Object* back = fresh.CreateObject("behind");
        back->transform.SetPosition({1.5f, 0, 1});
        back->transform.SetRotation(Quaternion::Euler({0, 180, 0}));
        auto* br = back->AddComponent<MeshRenderer>();
        br->mesh = std::make_shared<Mesh>(Mesh::Quad(1, 1));
        br->sharedMaterial = std::make_shared<Material>(Color{0, 0, 1, 1});
        gl->Render(fresh, *camera, 64, 64);
        Image img = gl->ReadPixels();
        ExpectPixel(img, 24, 32, c.shown ? Color{0, 1, 0} : Color::black());
        ExpectPixel(img, 60, 32, {0, 0, 1});
    }
}

TEST_F(GlRender, TransparencyBlendsWithWhatIsBehind) {
    Quad({0, 0, 1}, {1, 0, 0, 1}, 2);
    Quad({0, 0, 0}, {0, 0, 1, 0.5f}, 2);
    Image img = Draw();
    ExpectPixel(img, 32, 32, {0.5f, 0, 0.5f}, 4.f / 255);
}

TEST_F(GlRender, OutlineAndTextureAndEmissionShow) {
    auto* r = Quad({0, 0, 0}, Color::white(), 2);
    Image tex(2, 1);
    tex.SetPixel(0, 0, {1, 0, 0, 1});
    tex.SetPixel(1, 0, {0, 1, 0, 1});
    auto t = std::make_shared<Texture>(tex);
    t->filterLinear = false;
    r->sharedMaterial->mainTexture = t;
    auto* line = r->object()->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->SetWidth(0.25f);
    line->SetColor({1, 1, 0, 1});
    line->positions = {{-1, 1, -0.25f}, {-1, -1, -0.25f}, {1, -1, -0.25f}, {1, 1, -0.25f}};
    Image img = Draw();
    ExpectPixel(img, 24, 32, {1, 0, 0});  // left half of the quad: first texel
    ExpectPixel(img, 40, 32, {0, 1, 0});
    ExpectPixel(img, 16, 32, {1, 1, 0});  // the outline on the quad's left edge
    ExpectPixel(img, 48, 48, {1, 1, 0});  // and its corner, kept sharp
    // A changed picture reaches the GPU at the next draw; the offset moves the texture.
    r->sharedMaterial->mainTextureOffset = {0.5f, 0};
    r->sharedMaterial->emissionColor = {0, 0, 0.5f, 1};
    img = Draw();
    ExpectPixel(img, 24, 32, {0, 1, 0.5f});
}

TEST_F(GlRender, PointLightBrightensLitSurfacesWithinItsRange) {
    gl->ambientLight = {0.5f, 0.5f, 0.5f, 1};
    Quad({-1, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, 2);
    Quad({1, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, 2)->sharedMaterial->lit = false;
    Object* bulb = scene.CreateObject("bulb");
    bulb->transform.SetPosition({-1, 0, -1});
    auto* light = bulb->AddComponent<Light>();
    light->range = 0.5f;
    light->color = {1, 0, 0, 1};
    Image img = Draw();
    gl->ambientLight = Color::white();
    // The pixel's centre is 0.044 units from the light: red gets (1 - 0.044 / 0.5)² = 0.83 on
    // top of the ambient 0.5, times the colour's 0.5.
    ExpectPixel(img, 16, 32, {0.67f, 0.25f, 0.25f}, 0.02f);
    ExpectPixel(img, 16, 46, {0.25f, 0.25f, 0.25f}, 4.f / 255);  // out of range: ambient only
    ExpectPixel(img, 48, 32, {0.5f, 0.5f, 0.5f}, 4.f / 255);     // unlit: as it is
}

TEST_F(GlRender, BackgroundAndResizeFollowTheCamera) {
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    gl->Render(scene, *cam, 30, 20);
    Image img = gl->ReadPixels();
    ASSERT_EQ(img.width(), 30);
    ASSERT_EQ(img.height(), 20);
    ExpectPixel(img, 29, 19, {0.2f, 0.4f, 0.6f});
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A hill of the backdrop nearer the camera than a part, with backdrop water over it: the part
// still shows, and the water still tints what lies behind it.
TEST_F(GlRender, BackdropNeverHidesTheWorld) {
    MeshRenderer* hill = Quad({0, 0, -5}, {0, 1, 0, 1}, 4);
    hill->sharedMaterial->background = true;
    MeshRenderer* water = Quad({1.5f, 1.5f, -6}, {0, 0, 1, 0.5f}, 1);
    water->sharedMaterial->background = true;
    Quad({0, 0, 0}, {1, 0, 0, 1}, 1);  // the part, behind both in depth
    Image img = Draw();
    ExpectPixel(img, 32, 32, {1, 0, 0});
    ExpectPixel(img, 8, 8, {0, 1, 0});
    ExpectPixel(img, 56, 56, {0, 0.5f, 0.5f}, 0.02f);
}

}  // namespace
}  // namespace bw
