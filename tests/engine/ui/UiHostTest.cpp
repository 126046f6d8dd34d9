// The interface host without a window: panels lay out, register their controls, see the
// frame's pointer and keep the world's input off the panels.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlRects.h"
#include "engine/ui/Controls.h"
#include "engine/ui/GuiComponent.h"
#include "engine/ui/UiHost.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

class Panel : public GuiComponent {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// Input and the shared ControlRects outlive a single test, so both are reset before it. Input is
// reset afterwards too, so an injected pointer cannot reach the next test.
class UiHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        ControlRects::shared().Clear();
    }
    void TearDown() override { Input::Reset(); }
    // The order and callback are set after the component exists, which is early enough because
    // OnGUI runs during Frame. Callbacks often capture test locals by reference, so those must
    // last until the final Frame.
    Panel* AddPanel(int order, std::function<void()> draw) {
        auto* p = scene.CreateObject("panel")->AddComponent<Panel>();
        p->guiOrder = order;
        p->draw = std::move(draw);
        return p;
    }
    // Input::BeginFrame comes first so that pointer events injected since the last frame are in
    // place when the panels are drawn.
    void Frame() {
        Input::BeginFrame();
        host.Frame(scene, kScreen, {1, 1}, 1.f / 60.f);
    }
    static constexpr Vector2 kScreen{800, 600};
    Scene scene;
    UiHost host;
};

// The panel with order 5 is made first but called last, and the two with order 0 keep their
// creation order. A disabled component and an inactive object are both passed over, though their
// lower orders would put them in front.
TEST_F(UiHostFixture, CallsActivePanelsByOrderThenCreation) {
    std::vector<std::string> calls;
    AddPanel(5, [&] { calls.push_back("late"); });
    AddPanel(0, [&] { calls.push_back("first"); });
    AddPanel(0, [&] { calls.push_back("second"); });
    AddPanel(-1, [&] { calls.push_back("back"); })->SetEnabled(false);
    Panel* hidden = AddPanel(-2, [&] { calls.push_back("hidden"); });
    hidden->object()->SetActive(false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(UiHostFixture, RegistersWindowsAndControlsInScreenPixelsFromTheLowerLeft) {
    AddPanel(0, [] {
        ImGui::SetNextWindowPos({10, 20});
        ImGui::SetNextWindowSize({200, 100});
        ImGui::Begin("Tools", nullptr, ImGuiWindowFlags_NoDecoration);
        ui::NamedWindow("Tools Window");
        // The button is an argument, so it has been laid out by the time its name is registered.
        // Named hands the result on, which lets callers test it for a press.
        ui::Named("Play Button", ImGui::Button("Play", {80, 30}));
        ImGui::End();
    });
    Frame();
    auto w = ControlRects::shared().Find("Tools Window");
    ASSERT_TRUE(w);
    // ImGui measures down from the top and the registry up from the bottom. The window's lower
    // edge is 20 + 100 = 120 below the top, so it sits at 600 - 120 = 480.
    EXPECT_EQ(w->min, Vector2(10, 600 - 120));
    EXPECT_EQ(w->size, Vector2(200, 100));
    auto b = ControlRects::shared().Find("Play Button");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size, Vector2(80, 30));
    EXPECT_TRUE(w->Contains(b->position()));
}

TEST_F(UiHostFixture, AnInjectedClickPressesAPanelButtonAndNotTheWorld) {
    int pressed = 0;
    AddPanel(0, [&] {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({300, 200});
        ImGui::Begin("Menu");
        if (ui::Named("Go", ImGui::Button("Go", {100, 40}))) ++pressed;
        ImGui::End();
    });
    Frame();  // lays the panel out so its button can be found
    // The registry and the injected pointer share the same lower-left pixel coordinates, so the
    // position can be passed on unchanged.
    Vector2 go = ControlRects::shared().Find("Go")->position();
    Input::InjectPointerDown(go);
    Input::InjectPointerUp(go);
    Frame();
    EXPECT_TRUE(Input::pointerOverUI());
    // The plain query still reports the press; the world query hides it because the pointer is
    // over a panel.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetWorldMouseButtonDown(0));
    // The count is read after one more frame, since an ImGui button by default fires on release
    // and not on press.
    Frame();
    EXPECT_EQ(pressed, 1);

    // The menu covers x from 0 to 300, so a press at x 700 reaches the world.
    Input::InjectPointerDown({700, 100});  // outside the panel
    Frame();
    EXPECT_FALSE(Input::pointerOverUI());
    EXPECT_TRUE(Input::GetWorldMouseButtonDown(0));
}

TEST_F(UiHostFixture, APanelThatForgetsEndIsRecoveredAndLogged) {
    // Left alone, ImGui would abort the whole program at the end of the frame.
    test::LogCapture log;
    // The broken panel is drawn first, so the one after it shows that recovery happens before the
    // next panel runs.
    AddPanel(0, [] { ImGui::Begin("Broken"); });
    AddPanel(1, [&] {
        ImGui::Begin("Fine");
        ui::NamedWindow("Fine");
        ImGui::End();
    });
    Frame();
    // The panel breaks again in the second frame, but the message is expected once in total, so a
    // lasting fault does not flood the log.
    Frame();
    EXPECT_TRUE(ControlRects::shared().Find("Fine"));
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) {
                                return l.find("left a window open") != std::string::npos;
                            }),
              1);
}

TEST_F(UiHostFixture, FontHasCyrillicGlyphs) {
    // The frame has to run first so that the font atlas and fontFile are filled in.
    Frame();
    if (host.fontFile().empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The look-up below avoids the fallback glyph, which would otherwise stand in for a missing
    // character and hide the gap.
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    for (ImWchar c :
         {ImWchar('A'), ImWchar(0x416) /* Ж */, ImWchar(0x44F) /* я */, ImWchar(0xE9) /* é */})
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << c;
}

TEST_F(UiHostFixture, ScaleRebuildsTheFontAtTheScaledSize) {
    Frame();
    float base = ImGui::GetIO().Fonts->Fonts[0]->FontSize;
    float padding = ImGui::GetStyle().WindowPadding.x;
    // The new scale is checked after the next frame, and both font and style are measured against
    // the unscaled values taken above.
    host.SetScale(2);
    Frame();
    EXPECT_FLOAT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, base * 2);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, padding * 2);
    host.SetScale(2);  // the same scale again does not compound
    Frame();
    EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, padding * 2);
    // With no ini file name, ImGui neither loads nor saves window layout on disk.
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
}

// A positive setting wins over the display; otherwise the scale is the DPI over 96, so 144 gives
// 1.5, and a DPI of zero or less gives 1. Results are held between 0.5 and 4: 960 would give 10
// and becomes 4, and a setting of 0.1 becomes 0.5.
TEST(UiScale, SettingThenDisplayDpiThenOne) {
    struct Case {
        float setting, dpi, expected;
    } cases[] = {
        {0, -1, 1},  // X11 and Xvfb report no DPI
        {0, 0, 1},        {0, 144, 1.5f}, {1.25f, 144, 1.25f}, {0, 960, 4},  // clamped
        {0.1f, 96, 0.5f},
    };
    for (auto c : cases)
        EXPECT_FLOAT_EQ(UiHost::ChooseScale(c.setting, c.dpi), c.expected)
            << c.setting << " " << c.dpi;
}

}  // namespace
}  // namespace bw
