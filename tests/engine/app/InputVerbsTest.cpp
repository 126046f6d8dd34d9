// The input verbs of the automation console reach the frame's input in headless runs too.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/ControlRects.h"

namespace bw {
namespace {

// Drives the automation console's input verbs through the app's Lua state and checks what the
// input system then reports. A verb only queues its event; frames(n) in the script runs the frames
// that make it visible. Input and ControlRects are shared by the whole process, so they are
// cleared around the tests.
class InputVerbs : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        ControlRects::shared().Clear();
    }
    void TearDown() override { Input::Reset(); }
    Status Run(const std::string& code) { return app.lua.RunString(code); }
    App app{AppOptions{}};
};

TEST_F(InputVerbs, PointerWheelKeyAndTouchesArriveWithTheNextFrame) {
    // The first touch gives no id and is numbered 0; the second names its fields and its own id,
    // 9.
    ASSERT_TRUE(
        Run("pointer_down(120, 45) key('Space', true) wheel(-2) touches{{10, 20}, {x = 30, y = 40, "
            "id = 9}}"));
    EXPECT_FALSE(Input::GetMouseButton(0));  // nothing before the frame
    ASSERT_TRUE(Run("frames(1)"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(120, 45));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -2);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(30, 40));

    // Two frames pass here: the first takes the move, the second the releases. An empty touches
    // list lifts both fingers, which can still be read as Ended in that frame.
    ASSERT_TRUE(
        Run("pointer_move(130, 50) frames(1) pointer_up(140, 55, 0) key('space', false) touches{} "
            "frames(1)"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(140, 55));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputVerbs, BadArgumentsAreScriptErrorsThatNameTheVerb) {
    // In Lua 0/0 is NaN and 1/0 is infinity, so both reach the verbs as numbers. In the touches
    // pair the first entry gets id 0 by default, which clashes with the explicit 0 of the second.
    const std::pair<const char*, const char*> cases[] = {
        {"key('warp drive', true)", "unknown key"},
        {"pointer_down(0/0, 1)", "finite"},
        {"pointer_up(1, 2, 7)", "button"},
        {"wheel(1/0)", "finite"},
        {"touches{{1, 2}, {x = 3, y = 4, id = 0}}", "given twice"},
        {"touches{{x = 1}}", "needs x and y"},
        {"touches{5}", "must be a table"},
        {"touches(5)", "table expected"},
    };
    for (auto [code, message] : cases) {
        Status s = Run(code);
        EXPECT_FALSE(s) << code;
        EXPECT_NE(s.error.find(message), std::string::npos) << code << ": " << s.error;
    }
}

TEST_F(InputVerbs, ControlRectFindsNamedControlsOrNil) {
    // With the pivot at half the size, x is 100 + 0.5 * 80 = 140 and y is 200 + 0.5 * 20 = 210,
    // while left and bottom stay at the corner.
    ControlRects::shared().Register("Play", {100, 200}, {80, 20}, {0.5f, 0.5f});
    ASSERT_TRUE(Run(R"(
        local r = control_rect("Play")
        assert(r.x == 140 and r.y == 210, "pivot point")
        assert(r.left == 100 and r.bottom == 200 and r.width == 80 and r.height == 20, "rectangle")
        assert(control_rect("Nothing") == nil, "missing control")
    )"));
}

}  // namespace
}  // namespace bw
