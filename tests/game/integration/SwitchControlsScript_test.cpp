// The plain switch part in the whole game: a tap on its lever toggles it without grabbing the
// part, an on-screen control keeps the place the player gave it through undo and redo, and
// while the pointer is on a control the editor leaves the camera and the parts alone.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/logic/CustomControl.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class SwitchControlsScript : public ::testing::Test {
protected:
    SwitchControlsScript() {
        Input::Reset();
        app.RunFrames(2);
        Input::SetScreenSize({1000, 500});
        Run("camera{x = 0, y = 200, zoom = 6} frames(2) sw = add_part(76, 0, 200) frames(2)");
        sw = WorldController::instance->GetPartById(Int("sw"));
    }
    ~SwitchControlsScript() override { Input::Reset(); }
    void Run(const std::string& code) {
        Status s = app.lua.RunString(code);
        ASSERT_TRUE(s) << s.error;
    }
    int Int(const char* global) {
        lua_getglobal(app.lua.L(), global);
        int v = static_cast<int>(lua_tointeger(app.lua.L(), -1));
        lua_pop(app.lua.L(), 1);
        return v;
    }
    std::shared_ptr<PartSetting> Control() { return sw->partData->GetSetting("Control Switch"); }
    CustomControl* OnScreen() {
        auto* area = CustomControlCanvas::instance;
        return area && !area->Controls().empty() ? area->Controls()[0] : nullptr;
    }
    Vector2 Screen(Vector3 world) {
        Vector3 s = Camera::Main(*app.scene)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    test::GameHarness game;
    App& app = game.app;
    Part* sw = nullptr;
};

TEST_F(SwitchControlsScript, ATapOnTheLeverTogglesItWithoutGrabbingThePart) {
    ASSERT_TRUE(sw);
    ASSERT_EQ(sw->partSwitches.size(), 1u);
    Vector3 lever = sw->partSwitches[0]->transform().position();
    Vector3 before = sw->transform().position();
    Run("tap(" + std::to_string(lever.x) + ", " + std::to_string(lever.y) + ")");
    EXPECT_EQ(Control()->Value, 1);
    EXPECT_TRUE(sw->partSwitches[0]->shownOn());
    EXPECT_FALSE(ClickController::instance->holdingPart);
    Run("assert(selected() == nil, 'the lever tap opened or held its part')");
    Run("tap(" + std::to_string(lever.x) + ", " + std::to_string(lever.y) + ")");
    EXPECT_EQ(Control()->Value, 0);
    EXPECT_EQ(sw->transform().position(), before);
    // A tap on the plate beside the lever is a tap on the part: it opens its settings.
    Run("tap(" + std::to_string(before.x - 0.38f) + ", " + std::to_string(before.y) + ")");
    Run("assert(selected() == sw, 'a tap on the plate did not select the switch')");
    EXPECT_EQ(Control()->Value, 0);
}

TEST_F(SwitchControlsScript, AMovedControlKeepsItsPlaceThroughUndoAndRedo) {
    Run("add_control(sw, 'Control Switch', 'toggle') frames(1)");
    CustomControl* c = OnScreen();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->anchor().x, 0.5f);
    Input::InjectPointerDown({500, 250});
    app.RunFrames(1);
    c->SetGrab(true);
    Input::InjectPointerMove({850, 400});
    app.RunFrames(1);
    Input::InjectPointerUp({850, 400});
    app.RunFrames(2);
    ASSERT_FLOAT_EQ(Control()->customControlAnchor->x, 0.85f);
    Run("add_part(0, 3, 200) frames(1) undo() frames(2)");
    Run("local c = controls() assert(#c == 1 and c[1].kind == 'toggle') "
        "assert(math.abs(c[1].anchor.x - 0.85) < 1e-4 and math.abs(c[1].anchor.y - 0.8) < 1e-4)");
    Run("undo() frames(2) local c = controls() assert(#c == 1 and c[1].anchor.x == 0.5, 'before "
        "the move')");
    Run("redo() frames(2) local c = controls() assert(math.abs(c[1].anchor.x - 0.85) < 1e-4, "
        "'redo')");
    Run("undo() undo() frames(2) assert(#controls() == 0, 'before the toggle was added')");
}

TEST_F(SwitchControlsScript, ThePointerOnAControlNeverMovesTheCameraOrAPart) {
    Run("add_control(sw, 'Control Switch', 'button') frames(1)");
    CustomControl* c = OnScreen();
    ASSERT_TRUE(c);
    Vector3 cam = Camera::Main(*app.scene)->transform().position();
    Vector3 at = sw->transform().position();
    // The control's view tells the editor the pointer is on it; a drag that starts on the
    // switch part and one across empty space then do nothing to the world.
    c->SetSuppress(true);
    for (Vector2 from : {Screen(at), Screen(at + Vector3{4, 2, 0})}) {
        Input::InjectPointerDown(from);
        app.RunFrames(1);
        for (int i = 1; i <= 5; ++i) {
            Input::InjectPointerMove(from + Vector2{40.f * i, 25.f * i});
            app.RunFrames(1);
        }
        Input::InjectPointerUp(from + Vector2{200, 125});
        app.RunFrames(2);
    }
    Input::InjectWheel(5);
    app.RunFrames(2);
    Vector3 camAfter = Camera::Main(*app.scene)->transform().position();
    EXPECT_EQ(camAfter.x, cam.x);
    EXPECT_EQ(camAfter.y, cam.y);
    EXPECT_EQ(ClickController::instance->zoom, 6);
    EXPECT_EQ(sw->transform().position(), at);
    EXPECT_FALSE(ClickController::instance->holdingPart);
    Run("assert(selected() == nil)");
    // Once the pointer leaves the control, the same drag pans the view again.
    c->SetSuppress(false);
    Vector2 from = Screen(at + Vector3{4, 2, 0});
    Input::InjectPointerDown(from);
    app.RunFrames(1);
    Input::InjectPointerMove(from + Vector2{200, 0});
    app.RunFrames(2);
    Input::InjectPointerUp(from + Vector2{200, 0});
    app.RunFrames(2);
    EXPECT_NE(Camera::Main(*app.scene)->transform().position().x, cam.x);
}

TEST_F(SwitchControlsScript, InPlayTheArrowKeysSteerAJoystickAndLeaveTheViewAlone) {
    auto stick = std::make_shared<PartSetting>();
    stick->SettingName = "Move Control";
    stick->PartSettingType = PartSettingType::Axis2D;
    sw->partData->partSettings.push_back(stick);
    Run("add_control(sw, 'Move Control', 'joystick') play() frames(2)");
    Run("assert(controls_view().mode == 'CustomControls')");
    Vector3 cam = Camera::Main(*app.scene)->transform().position();
    Input::InjectKey("right", true);
    app.RunFrames(20);
    EXPECT_FLOAT_EQ(stick->Value2D->x, 1);
    EXPECT_FLOAT_EQ(stick->Value, 1);
    // The view only settles from its starting drift; a key pan would be tens of units.
    EXPECT_NEAR(Camera::Main(*app.scene)->transform().position().x, cam.x, 0.5f);
    Input::InjectKey("right", false);
    app.RunFrames(2);
    EXPECT_FLOAT_EQ(stick->Value2D->x, 0);
}

}  // namespace
}  // namespace bw
