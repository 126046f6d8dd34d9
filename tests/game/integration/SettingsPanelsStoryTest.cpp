// A player's way through both panels, in the whole game: a block renamed and lengthened in
// its settings list keeps both through a save and a load; a wheel joint edited in the joint
// panel turns by its motor until its limit holds it; deleted there and undone, it is back.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>

#include "engine/input/Input.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/JointSystem.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class SettingsPanelsStory : public ::testing::Test {
protected:
    SettingsPanelsStory() {
        Input::Reset();
        game.Frames(2);
        Run("camera{x = 0, y = 200, zoom = 6} frames(2)");
    }
    ~SettingsPanelsStory() override { Input::Reset(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    int Int(const char* global) {
        lua_getglobal(game.app.lua.L(), global);
        int v = static_cast<int>(lua_tointeger(game.app.lua.L(), -1));
        lua_pop(game.app.lua.L(), 1);
        return v;
    }
    /// The part's scale along its length (a block's "Length" runs up it).
    float LengthScale(int pid) {
        Part* p = WorldController::instance->GetPartById(pid);
        return p ? p->transform().localScale().y : 0;
    }
    HingeJoint2D* Hinge() {
        auto& joints = WorldController::instance->jointsDataList;
        if (joints.empty() || !joints[0]) return nullptr;
        auto hinges = JointSystem::Get()->GetAllHingeJoints(*joints[0]);
        return hinges.empty() ? nullptr : hinges[0];
    }

    test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
};

TEST_F(SettingsPanelsStory, ABlockRenamedAndLengthenedKeepsItThroughSaveAndLoad) {
    Run("block = add_part(10, 0, 200) frames(2)");
    int block = Int("block");
    ASSERT_GT(LengthScale(block), 0);
    Run("tap(0, 200) assert(selected() == block) press('Part Settings List') frames(1)");
    Run("rename_part(block, 'Ramp') set_row(block, 'Length', 3)");
    EXPECT_FLOAT_EQ(LengthScale(block), 3) << "the block did not grow at once";
    Run("press('Close Settings List') frames(1)");
    Run("assert(save('Ramp Story')) frames(3) alert_ack() clear() frames(2) "
        "assert(load_project('Ramp Story')) frames(30)");
    Run("local ps = parts() assert(#ps == 1, 'the block did not come back') "
        "assert(ps[1].name == 'Ramp', 'the name is ' .. ps[1].name) "
        "assert(math.abs(ps[1].settings.Length - 3) < 1e-4, 'the length is lost') "
        "block = ps[1].pid");
    EXPECT_FLOAT_EQ(LengthScale(Int("block")), 3) << "loaded at its old size";
}

TEST_F(SettingsPanelsStory, AWheelJointDrivenToItsLimitThenDeletedAndUndone) {
    // Both parts fall freely: the limit holds the angle between them. A positive speed turns
    // the hinge toward its high limit.
    Run("beam = add_part(1, 0, 200) wheel = add_part(19, 0.5, 200) frames(2) "
        "tool('joint', 'wheel') tap(0.5, 200) frames(1)");
    Run("assert(#joints() == 1, 'no joint') tap(0.5, 200)");
    Run("assert(joint_panel(), 'the tap opened no joint panel')");
    Run("joint_panel{motor = true, speed = 200, limits = true, low = 0, high = 90} "
        "press('Close Joint Panel') frames(2)");
    Run("local j = joints()[1] assert(j.useMotor and j.motorSpeed == 200 and j.useLimits and "
        "j.limitLow == 0 and j.limitHigh == 90)");
    Run("play() frames(90)");
    HingeJoint2D* h = Hinge();
    ASSERT_TRUE(h);
    EXPECT_NEAR(std::abs(h->jointAngle()), 90, 3) << "the wheel did not stop at its limit";
    EXPECT_NEAR(h->jointSpeed(), 0, 5);
    Run("pause() frames(1) rewind() frames(3)");
    // Deleted from the panel and undone: the joint is back, and holds in play.
    Run("tool('joint') edit_joint(joints()[1].id) press('Delete Joint') frames(2) "
        "assert(#joints() == 0) undo() frames(3) assert(#joints() == 1 and joints()[1].live) "
        "play() frames(20) assert(joints()[1].live) pause()");
}

}  // namespace
}  // namespace bw
