// The tool bar as a newcomer meets it: the collide and grab modes are buttons with tooltips, so
// a wheel dragged in Overlap passes into a beam instead of stopping at its edge; tools whose
// feature is not built show no button.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/tools/ToolTable.h"
#include "game/shell/RadioButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Mode and tool buttons are found in the scene by object name and clicked directly, and the result
// is read from the world controller, the tool table or a body's position. The last test goes
// further and drags a wheel at a beam through scripted pointer calls, once per collide mode. Its
// Lua chunks pass the height and part ids to one another as globals, so they depend on running in
// order.
class ToolBarModes : public ::testing::Test {
protected:
    // Input is reached through static calls, not through the harness, so a pointer state left by
    // one test could otherwise carry into the next.
    ~ToolBarModes() override { Input::Reset(); }
    RadioButton* Button(const char* name) {
        Object* o = game.scene().Find(name);
        return o ? o->GetComponent<RadioButton>() : nullptr;
    }
    // The fatal assert returns only from this helper; the calling test carries on with its next
    // statement.
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    test::GameHarness game;
};

TEST_F(ToolBarModes, EveryModeButtonSetsTheWorldAndSaysWhatItDoes) {
    struct Case {
        const char* button;
        // Both modes as expected after the click. Each row changes one and carries the other over
        // from the row before: "Grab No Rotation" sets grab to 1 while collide stays 1. The rows
        // therefore depend on their order and on grab starting at 0.
        int collide, grab;
    } cases[] = {{"Collide Overlap", 1, 0},    {"Grab No Rotation", 1, 1}, {"Collide Fixed", 2, 1},
                 {"Grab Only Rotation", 2, 2}, {"Collide Push", 0, 2},     {"Grab Free", 0, 0}};
    auto* w = WorldController::instance;
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RadioButton* b = Button(c.button);
        ASSERT_TRUE(b);
        // The button's own flag is enough, so a choice inside a closed group still passes.
        EXPECT_TRUE(b->object()->activeInHierarchy() || b->object()->activeSelf());
        EXPECT_FALSE(b->tooltip.empty());
        b->ClickButton();
        EXPECT_EQ(static_cast<int>(w->collideMode), c.collide);
        EXPECT_EQ(static_cast<int>(w->GrabMode), c.grab);
    }
}

TEST_F(ToolBarModes, OnlyBuiltToolsShowAButtonAndEachHasATooltip) {
    for (int i = 0; i < ToolButtonCount(); ++i) {
        const ToolRow& row = *ToolButtonRow(i);
        SCOPED_TRACE(row.objectName);
        RadioButton* b = Button(row.objectName);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->object()->activeSelf(), row.shown);
        EXPECT_FALSE(b->tooltip.empty());
    }
    // Named outright because the loop above only compares buttons with the table, and would accept
    // a row that turned one of these on.
    for (const char* hidden : {"Select Tool", "Explode Tool"})
        EXPECT_FALSE(Button(hidden)->object()->activeSelf()) << hidden;
}

TEST_F(ToolBarModes, InOverlapAHeldWheelPassesIntoABeam) {
    // Push runs first as the control: the same drag must leave the wheel more than 1 from the
    // beam's centre there, and less than 0.5 in Overlap.
    for (const char* mode : {"Collide Push", "Collide Overlap"}) {
        SCOPED_TRACE(mode);
        // Built 40 above the ground so that terrain does not get in the way of the drag.
        Run(R"(
            clear()
            frames(20)
            sky = ground_height(0) + 40
            camera{x = 0, y = sky, zoom = 8}
            frames(2)
            beam = add_part(1, 0, sky)
            wheel = add_part(19, 4, sky)
            frames(2)
        )");
        Button(mode)->ClickButton();
        // Twenty steps of 0.2 bring the pointer from 4 to 0, the beam's centre. The 30 frames
        // before the release give the held wheel time to catch up.
        Run(R"(
            press_at(4, sky)
            frames(2)
            for i = 1, 20 do drag_to(4 - i * 0.2, sky) frames(1) end
            frames(30)
            release_at(0, sky)
            frames(2)
            wheel_x = part(wheel).bodies[1].x
        )");
        lua_State* L = game.app.lua.L();
        lua_getglobal(L, "wheel_x");
        float x = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        if (std::string(mode) == "Collide Overlap")
            EXPECT_LT(std::abs(x), 0.5f) << "the wheel stopped at the beam";
        else
            EXPECT_GT(std::abs(x), 1.f) << "the wheel passed into the beam while pushing";
    }
}

}  // namespace
}  // namespace bw
