// The game window under Xvfb: the scene through its camera, an interface window with Cyrillic
// text on top, the picture of it all, named rectangles, input reaching panels, closing.
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/app/App.h"
#include "engine/app/WindowFrontend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlRects.h"
#include "engine/ui/Controls.h"
#include "engine/ui/GuiComponent.h"
#include "engine/ui/UiHost.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Each channel is below 0.8, so a sky pixel can't be counted as light text in the screenshot test.
constexpr Color kSky{0.2f, 0.4f, 0.6f, 1};
const char* const kText = "Привет, мир! Съешь же ещё этих мягких французских булок";

// Draws one window of fixed place and size with Cyrillic text and a button. The tests depend on
// these numbers: the registered rectangle is compared with them exactly, and the sky sample is
// taken outside them.
class CyrillicPanel : public GuiComponent {
public:
    int presses = 0;
    void OnGUI() override {
        ImGui::SetNextWindowPos({40, 40});
        ImGui::SetNextWindowSize({520, 160});
        ImGui::Begin("Проверка");
        // Registers the window's rectangle under a plain ASCII name, so that a test can look it up
        // without knowing the Cyrillic title.
        ui::NamedWindow("Test Window");
        ImGui::TextUnformatted(kText);
        // Named hands the button's result back, so the count rises once for each frame in which
        // ImGui reports a press.
        if (ui::Named("Test Button", ImGui::Button("Нажми", {120, 40}))) ++presses;
        ImGui::End();
    }
};

class GameWindow : public ::testing::Test {
protected:
    // Input is static and outlives a single test, so it is reset before the app exists. The app
    // needs its platform first, then the window, and then the scene objects that the frames will
    // draw.
    void SetUp() override {
        Input::Reset();
        AppOptions o;
        o.dataDir = dir.path();
        app = std::make_unique<App>(o);
        ASSERT_TRUE(app->InitPlatform("", "")) << "platform";
        std::string why;
        auto w = WindowFrontend::Create(&why, 800, 600);
        ASSERT_TRUE(w) << why;
        // The raw pointer is taken before the move hands ownership to the app. Both it and `panel`
        // are valid until TearDown destroys the app.
        window = w.get();
        app->frontend = std::move(w);
        Object* camObject = app->scene->CreateObject("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform.SetPosition({0, 0, -10});
        camObject->AddComponent<Camera>()->backgroundColor = kSky;
        panel = app->scene->CreateObject("panel")->AddComponent<CyrillicPanel>();
    }
    void TearDown() override { app.reset(); }

    test::TempDir dir;
    std::unique_ptr<App> app;
    WindowFrontend* window = nullptr;
    CyrillicPanel* panel = nullptr;
};

// Compares with a tolerance, since a colour read back from a picture has been rounded to the steps
// the file can store. Alpha is ignored.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

TEST_F(GameWindow, ScreenshotShowsTheWorldAndACyrillicPanelWhoseRectangleIsRegistered) {
    app->RunFrames(5);
    ASSERT_FALSE(window->ui().fontFile().empty()) << "DejaVu Sans not found";
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // The NoFallback lookup returns null for a missing glyph. The ordinary lookup would return the
    // replacement glyph and hide a font without Cyrillic.
    EXPECT_NE(font->FindGlyphNoFallback(0x41F), nullptr);  // П

    std::string file = dir / "shot.png";
    ASSERT_TRUE(window->SaveScreenshot(file));
    auto img = Png::Load(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 800);
    EXPECT_EQ(img->height(), 600);

    auto rect = ControlRects::shared().Find("Test Window");
    ASSERT_TRUE(rect);
    // ImGui counts y down from the top, the registered rectangle counts it up from the bottom. The
    // window starts 40 below the top and is 160 high, so its lower edge is at 600 - 40 - 160 =
    // 400.
    EXPECT_EQ(rect->min, Vector2(40, 600 - 200));
    EXPECT_EQ(rect->size, Vector2(520, 160));

    // Outside the panel: the camera's sky. Inside: the panel, with text drawn in light pixels.
    EXPECT_TRUE(Near(img->GetPixel(780, 20), kSky));
    std::set<uint32_t> colours;
    int light = 0, sky = 0;
    for (int y = int(rect->min.y); y < int(rect->max().y); ++y)
        for (int x = int(rect->min.x); x < int(rect->max().x); ++x) {
            Color c = img->GetPixel(x, y);
            // Packs the three channels into one integer, eight bits each, so the set counts
            // distinct colours.
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                           uint32_t(c.b * 255));
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++light;
            if (Near(c, kSky)) ++sky;
        }
    EXPECT_GT(colours.size(), 10u) << "the panel looks blank";
    EXPECT_GT(light, 300) << "no text drawn";
    // The panel covers 520 * 160 = 83200 pixels, so fewer than 8320 of them may still look like
    // sky.
    EXPECT_LT(sky, int(rect->size.x * rect->size.y) / 10)
        << "the panel is not drawn over the world";
}

TEST_F(GameWindow, InjectedClickPressesThePanelButton) {
    app->RunFrames(2);
    // The rectangle is registered while the panel draws itself, so frames have to run before it
    // can be found.
    auto button = ControlRects::shared().Find("Test Button");
    ASSERT_TRUE(button);
    Input::InjectPointerDown(button->position());
    // Press and release are both queued before another frame runs. The count of exactly one shows
    // that so short a click is neither lost nor repeated.
    Input::InjectPointerUp(button->position());
    app->RunFrames(3);
    EXPECT_EQ(panel->presses, 1);
}

TEST_F(GameWindow, FramesAreCappedAndClosingTheWindowEndsTheLoop) {
    window->SetFrameCap(60);
    auto start = std::chrono::steady_clock::now();
    app->RunFrames(30);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Thirty frames at 60 per second take about 0.5 seconds; the lower bound leaves room for the
    // first frame not having to wait.
    EXPECT_GE(seconds, 0.45);  // even where vsync does nothing

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int before = app->scene->time.frameCount;
    app->RunFrames(10);
    EXPECT_TRUE(app->quitRequested());
    // Ten frames are requested, but the loop may finish at most one after the quit event is
    // queued.
    EXPECT_LE(app->scene->time.frameCount - before, 1);
}

TEST(GameBinary, OpensAWindowAndWritesAPictureOfIt) {
    test::TempDir dir;
    std::string shot = dir / "game.png";
    std::string cmd = std::string("'") + BOXWRIGHT_BIN + "' --frames 30 --data-dir '" + dir.path() +
                      "' --screenshot '" + shot + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto img = Png::Load(shot);
    ASSERT_TRUE(img);
    std::set<uint32_t> colours;
    // Looks at every fourth pixel in both directions, one in sixteen, which is enough to tell a
    // drawn picture from a blank one.
    for (int y = 0; y < img->height(); y += 4)
        for (int x = 0; x < img->width(); x += 4) {
            Color c = img->GetPixel(x, y);
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                           uint32_t(c.b * 255));
        }
    EXPECT_GT(colours.size(), 4u) << "blank picture";
}

TEST(GameBinary, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
    test::TempDir dir;
    std::string err = dir / "stderr.txt";
    // The variables are removed for the child alone, so this process keeps its display for other
    // tests.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
                      BOXWRIGHT_BIN + "' --frames 3 --data-dir '" + dir.path() + "' 2>'" + err +
                      "'";
    int rc = std::system(cmd.c_str());
    // The result of std::system is a wait status. Checking WIFEXITED first keeps a crash from
    // passing as the expected exit code 1.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << rc;
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Cannot open the game window"), std::string::npos) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

}  // namespace
}  // namespace bw
