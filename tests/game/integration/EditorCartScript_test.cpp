// A newcomer's first machine built through the editor's verbs against the whole game scene: a
// cart of a beam and two wheels joined as wheels rolls down a slope, and its joints come back
// when the world is restored from an undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/history/SimulationControlUI.h"
#include "game/joints/JointSystem.h"
#include "game/library/PartsLibrary.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class EditorCartScript : public ::testing::Test {
protected:
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    Part* PartAt(int pid) { return WorldController::instance->GetPartById(pid); }
    /// Live hinges of every joint in the world.
    int Hinges() {
        int n = 0;
        auto* js = JointSystem::Get();
        if (!js) return -1;
        for (auto& j : WorldController::instance->jointsDataList)
            for (HingeJoint2D* h : js->GetAllHingeJoints(*j))
                if (h) ++n;
        return n;
    }
    int Number(const char* global) {
        lua_getglobal(app.lua.L(), global);
        int v = static_cast<int>(lua_tointeger(app.lua.L(), -1));
        lua_pop(app.lua.L(), 1);
        return v;
    }
    test::GameHarness game;
    App& app = game.app;
};

TEST_F(EditorCartScript, CartRollsDownASlopeAndItsJointsComeBackFromAnUndoStep) {
    ASSERT_TRUE(ClickController::instance);
    // High above the landscape, in view of the editor camera.
    Run(R"(
        sky = ground_height(0) + 40
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        slope = add_part(4, 0, sky - 4)     -- a long metal beam as the slope
        set_setting(slope, "Fixed Position", 1)
        set_setting(slope, "Fixed Rotation", 1)
        frames(2)
    )");
    Part* slope = PartAt(Number("slope"));
    ASSERT_TRUE(slope);
    slope->partBodies[0]->SetRotation(-20);  // the right end lower

    // The beam comes from the library through "Tap To Add" and the editor's next tap.
    auto* lib = PartsLibrary::instance;
    ASSERT_TRUE(lib);
    lib->AddPart(lib->availableParts[1]);  // wooden beam
    Run(R"(
        tap(-1, sky)
        frames(2)
        local placed = parts()
        beam = placed[#placed].pid
        assert(placed[#placed].template == 1, "the placed part is a wooden beam")
        -- Wheels at the beam's ends, wherever the placement left it.
        local b = part(beam).bodies[1]
        left = add_part(19, b.x - 1.5, b.y)
        right = add_part(19, b.x + 1.5, b.y)
        frames(2)
        assert(tool("joint", "wheel") == "DrawJoint")
        tap(b.x - 1.5, b.y)
        tap(b.x + 1.5, b.y)
        assert(tool("move") == "MoveCamera")
    )");
    auto* world = WorldController::instance;
    ASSERT_EQ(world->jointsDataList.size(), 2u);
    EXPECT_EQ(ClickController::instance->lastFeedback, "Wheeled 2 Objects!");
    EXPECT_EQ(Hinges(), 2);
    for (auto& j : world->jointsDataList) {
        EXPECT_EQ(j->jointType, NewJointType::Wheel);
        EXPECT_EQ(j->part_pair_list.size(), 1u);
    }
    auto* sim = SimulationControlUI::instance;
    ASSERT_TRUE(sim);
    // The placement and each joint were undo steps.
    EXPECT_GE(sim->saves.size(), 3u);
    auto built = sim->saves.back();

    Part* beam = PartAt(Number("beam"));
    Part* left = PartAt(Number("left"));
    ASSERT_TRUE(beam && left);
    float startX = beam->partBodies[0]->position().x;
    float startTurn = left->partBodies[0]->rotation();
    Run("play() frames(150) pause() frames(1)");
    float rolled = beam->partBodies[0]->position().x - startX;
    float turned = left->partBodies[0]->rotation() - startTurn;
    // Rolling, not sliding: the wheels turn clockwise (negative) when the cart goes right.
    EXPECT_GT(rolled, 1.0f) << "the cart did not roll down to the right";
    EXPECT_GT(std::abs(turned), 30.f) << "the wheels did not turn";
    EXPECT_LT(rolled * turned, 0) << "wheels turn against the motion";
    EXPECT_NEAR(slope->partBodies[0]->rotation(), -20, 0.5f);

    // Cleared and restored from the undo step: the same parts, joined again.
    sim->LoadSave(built);
    app.RunFrames(40);
    ASSERT_EQ(world->jointsDataList.size(), 2u);
    EXPECT_EQ(Hinges(), 2);
    beam = PartAt(Number("beam"));
    left = PartAt(Number("left"));
    ASSERT_TRUE(beam && left);
    ASSERT_NEAR(beam->partBodies[0]->position().x, startX, 0.05f);
    for (auto& pair : left->connectedJoints) EXPECT_TRUE(world->jointLinks->HasLiveJoint(*pair));
    EXPECT_EQ(left->connectedJoints.size(), 1u);

    slope = PartAt(Number("slope"));
    ASSERT_TRUE(slope);
    slope->partBodies[0]->SetRotation(-20);
    startTurn = left->partBodies[0]->rotation();
    Run("play() frames(150) pause() frames(1)");
    float again = beam->partBodies[0]->position().x - startX;
    EXPECT_NEAR(again, rolled, 0.5f) << "the restored cart rolls as the first did";
    EXPECT_GT(std::abs(left->partBodies[0]->rotation() - startTurn), 30.f);
}

TEST_F(EditorCartScript, VerbsReportToolsSelectionAndCamera) {
    Run(R"(
        local y = ground_height(0) + 40  -- in the air above the landscape
        camera{x = 0, y = y, zoom = 8}
        frames(2)
        local c = camera()
        assert(math.abs(c.zoom - 8) < 1e-4 and c.orthographic and c.following == 0, "camera " .. c.zoom)
        assert(math.abs(c.y - y) < 0.1, "camera y " .. c.y)
        local crate = add_part(14, 2, y)
        frames(2)
        assert(selected() == nil)
        press_at(2, y) frames(1)
        assert(selected() == crate, "held part")
        drag_to(3, y) frames(1)
        release_at(3, y) frames(1)
        tap(2, y)
        assert(selected() == crate, "the tapped part's settings")
        tap(-4, y)
        assert(selected() == nil, "closed by a tap on empty space")
        assert(tool(1) == "Erase")
        assert(not pcall(tool, "hammer"))
        assert(not pcall(tool, "joint", "glue"))
        tap(2, y)
        assert(part(crate) == nil, "erased")
        wheel(-10) frames(1)
        assert(math.abs(camera().zoom - 9) < 1e-3)
    )");
}

}  // namespace
}  // namespace bw
