// The joint editing panel and the joint selector in the whole game: a tap with the joint tool
// opens the panel, its edits reach every hinge, the limits never cross, closing goes back to
// the joint tool, and deleting takes the whole joint away (undo brings it back).
#include <gtest/gtest.h>

#include <algorithm>
#include <lua.hpp>

#include "engine/input/Input.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/AdvancedSettingsPanel.h"
#include "game/editor/EasySlider.h"
#include "game/editor/EditJointPanel.h"
#include "game/editor/JointSelectorRow.h"
#include "game/editor/JointSelectorUI.h"
#include "game/editor/ToolUI.h"
#include "game/editor/rows/SettingJointSelect.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointSystem.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/shell/ToggleButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Starts the whole game for every test and makes one wheel joint through the console, so the panel
// is reached the way a player reaches it. The Lua globals `beam` and `wheel` keep the part ids for
// later code and for Int(). Tests change the panel or the tool bar and then look at the joint's
// record, which holds the settings, and at the live hinges, which must agree with it.
class JointPanels : public ::testing::Test {
protected:
    JointPanels() {
        Input::Reset();
        game.Frames(2);
        // A wheel on a beam, joined where they overlap with the joint tool's wheel choice.
        Run("camera{x = 0, y = 200, zoom = 6} frames(2) beam = add_part(1, 0, 200) "
            "wheel = add_part(19, 0.5, 200) frames(2) tool('joint', 'wheel') tap(0.5, 200) "
            "frames(2)");
        auto& joints = WorldController::instance->jointsDataList;
        // The newest joint is the one just made. If the tap made none, `joint` stays null, which
        // is why the tests assert it before they use it.
        if (!joints.empty()) joint = joints.back();
        panel = EditJointPanel::instance;
    }
    ~JointPanels() override { Input::Reset(); }
    // A failed ASSERT ends this helper, not the test that called it; the Lua error text goes into
    // the failure message.
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    // Reads a number left in a Lua global by an earlier Run. The pop takes the value off again so
    // the stack stays balanced; a global that holds no number reads as 0.
    int Int(const char* global) {
        lua_getglobal(game.app.lua.L(), global);
        int v = static_cast<int>(lua_tointeger(game.app.lua.L(), -1));
        lua_pop(game.app.lua.L(), 1);
        return v;
    }
    // Needs a joint, since it dereferences the record, while Live() gives null without one.
    std::vector<HingeJoint2D*> Hinges() { return JointSystem::Get()->GetAllHingeJoints(*joint); }
    DynamicJoint* Live() { return joint ? JointSystem::Get()->GetDynamicJoint(*joint) : nullptr; }

    test::GameHarness game;
    std::shared_ptr<JointData> joint;
    EditJointPanel* panel = nullptr;
};

TEST_F(JointPanels, ATapWithTheJointToolOpensThePanelAndEditsReachTheHinges) {
    ASSERT_TRUE(joint && panel);
    ASSERT_FALSE(Hinges().empty());
    // Setting no joint also drops whatever the panel was showing, so the tap that follows has to
    // open it by itself.
    panel->SetJoint(nullptr);
    EXPECT_FALSE(panel->IsOpen()) << "a panel with no joint opened";
    Run("tap(0.5, 200)");
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->dynamicJoint.get(), Live());
    EXPECT_TRUE(panel->jointPart) << "the joint's part is not highlighted";
    EXPECT_FALSE(panel->motorLimitsObj->activeSelf()) << "motor controls shown with the motor off";
    Run("press('Joint Motor') press('Joint Limits') frames(1)");
    // The presses must change the record as well as the controls: the motor and limit controls
    // appear once their switches are on.
    EXPECT_TRUE(joint->_useMotor && joint->_useLimits);
    EXPECT_TRUE(panel->motorLimitsObj->activeSelf() && panel->limitLowObj->activeSelf());
    Run("joint_panel{speed = -200, low = 0, high = 90, name = 'Axle'}");
    EXPECT_FLOAT_EQ(joint->_motorSpeed, -200);
    EXPECT_EQ(joint->JointName.value_or(""), "Axle");
    // The record alone proves little, as the physics runs on the hinges. Each of them must carry
    // the same switches, speed and limits.
    for (HingeJoint2D* h : Hinges()) {
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->useMotor() && h->useLimits());
        EXPECT_FLOAT_EQ(h->motor().motorSpeed, -200);
        EXPECT_FLOAT_EQ(h->limits().min, 0);
        EXPECT_FLOAT_EQ(h->limits().max, 90);
    }
    // Opened again on the joint, the panel shows what it has.
    Run("press('Close Joint Panel') frames(2)");
    EXPECT_FALSE(panel->IsOpen());
    Run("local p = edit_joint(" + std::to_string(joint->joint_id) +
        ") assert(p.motor and p.limits and p.speed == -200 and p.high == 90 and p.name == "
        "'Axle')");
    // Reopening fills the sliders from the record, so -200 and 90 have survived the close.
    EXPECT_FLOAT_EQ(panel->motorSpeedSlider->value, -200);
    EXPECT_FLOAT_EQ(panel->limitHighSlider->value, 90);
    EXPECT_TRUE(panel->limitHighSlider->update) << "a later move would not write back";
    // The joint goes with its part while the panel shows it: the panel closes.
    Run("clear() frames(3)");
    EXPECT_FALSE(panel->IsOpen()) << "the panel outlived its joint";
    EXPECT_FALSE(panel->jointPart);
}

TEST_F(JointPanels, TheLimitsNeverCross) {
    ASSERT_TRUE(joint);
    // A push of -1 means that side is not pushed. In the third case low moves from 0 to 45, still
    // below 90, so high must stay where it is.
    struct Case {
        float low, high;  // set in this order
        float pushLow, pushHigh;
        float endLow, endHigh;
    } cases[] = {
        {10, 90, 120, -1, 90, 90},  // low pushed above high: both at high
        {30, 90, -1, 10, 30, 30},   // high pulled below low: both at low
        {0, 90, 45, -1, 45, 90},
    };
    Run("edit_joint(" + std::to_string(joint->joint_id) + ")");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushLow >= 0 ? c.pushLow : c.pushHigh);
        // High goes to the top first so that the limits left by the case before cannot get in the
        // way. After the first case both stand at 90; the second then sets high to 360, low to 30
        // and high to 90, and arrives at its own start of 30 and 90.
        panel->SetLimitsHigh(360);
        panel->SetLimitsLow(c.low);
        panel->SetLimitsHigh(c.high);
        // The push goes through the slider and not the setter, so it takes the path of a player's
        // drag, and the slider itself must end on the corrected value too.
        if (c.pushLow >= 0) panel->limitLowSlider->SetSliderValue(c.pushLow);
        if (c.pushHigh >= 0) panel->limitHighSlider->SetSliderValue(c.pushHigh);
        EXPECT_FLOAT_EQ(joint->_limitLow, c.endLow);
        EXPECT_FLOAT_EQ(joint->_limitHigh, c.endHigh);
        EXPECT_FLOAT_EQ(panel->limitLowSlider->value, c.endLow);
        EXPECT_FLOAT_EQ(panel->limitHighSlider->value, c.endHigh);
    }
}

TEST_F(JointPanels, ClosingGoesBackToTheJointToolWithItsChoice) {
    ASSERT_TRUE(joint);
    Run("edit_joint(" + std::to_string(joint->joint_id) + ")");
    // Something chose another tool meanwhile.
    ToolUI::instance->toolMode = ToolMode::MoveCamera;
    // Screw differs from the Wheel choice the fixture made with the joint tool, so the check after
    // closing can tell a restored choice from one merely left alone.
    ToolUI::instance->jointType = NewJointType::Screw;
    panel->Close();
    game.Frames(2);
    EXPECT_EQ(ToolUI::instance->toolMode, ToolMode::DrawJoint);
    EXPECT_EQ(ToolUI::instance->jointType, NewJointType::Wheel) << "the tool bar's choice was lost";
    EXPECT_FALSE(panel->jointPart) << "the joint's part stayed highlighted";
    Run("local t = false for _, w in ipairs(windows()) do t = t or w == 'Tool Bar' end "
        "assert(t, 'the tool bar did not come back')");
}

TEST_F(JointPanels, DeletingRemovesTheWholeJointAndUndoBringsItBack) {
    ASSERT_TRUE(joint);
    // The ids are copied before the delete, because the record, the parts' links and the live
    // joint are all looked up by id afterwards.
    int id = joint->joint_id;
    int a = Int("beam"), b = Int("wheel");
    Run("edit_joint(" + std::to_string(id) + ") press('Delete Joint') frames(2)");
    EXPECT_FALSE(panel->IsOpen());
    auto* world = WorldController::instance;
    EXPECT_FALSE(world->GetJointById(id)) << "the record stayed in the world";
    // Removal is checked from three sides: the world's records, the ids in use and the links kept
    // by both parts. An id still taken would stand in the way of undo, which must bring the joint
    // back under the same number.
    Run("for _, i in ipairs(ids()) do assert(i ~= " + std::to_string(id) +
        ", 'the joint id is still taken') end");
    for (int pid : {a, b})
        EXPECT_TRUE(world->GetPartById(pid)->connectedJoints.empty()) << "a pair stayed on " << pid;
    Run("assert(#joints() == 0)");
    Run("undo() frames(3)");
    Run("local j = joints() assert(#j == 1 and j[1].live and j[1].id == " + std::to_string(id) +
        ", 'undo did not bring the joint back')");
    // And it holds in play.
    Run("play() frames(30) pause() frames(1) assert(joints()[1].live)");
}

TEST_F(JointPanels, TheSelectorListsEveryJointAndTicksEachIdOnce) {
    ASSERT_TRUE(joint);
    Part* beam = WorldController::instance->GetPartById(Int("beam"));
    auto s = std::make_shared<PartSetting>();
    s->SettingName = "Driven Joints";
    s->PartSettingType = PartSettingType::JointSelect;
    beam->partData->partSettings.push_back(s);
    // An empty name, as opposed to a missing one, must also give the placeholder text in the row.
    joint->JointName = "";
    AdvancedSettingsPanel::instance->OpenPanel(beam);
    Run("press('Row Driven Joints Choose Joints') frames(1)");
    auto* ui = JointSelectorUI::instance;
    ASSERT_EQ(ui->rows.size(), 1u);
    JointSelectorRow* row = ui->rows[0].get();
    EXPECT_EQ(row->nameText, "Unnamed Joint");
    EXPECT_FALSE(row->ourToggle->Enabled);
    std::string tick = "press('Joint " + std::to_string(joint->joint_id) + "') frames(1)";
    Run(tick);
    // The press already added the id. Reporting "on" again must not add it twice, or the single
    // untick below would leave one copy in the list.
    row->ToggleChanged(true);  // the same tick arriving twice
    EXPECT_EQ(s->indexListPrimary, std::vector<int32_t>{joint->joint_id});
    Run(tick);
    EXPECT_TRUE(s->indexListPrimary.empty());
    // Opened again, a ticked joint shows ticked.
    s->indexListPrimary = {joint->joint_id};
    Run("press('Row Driven Joints Choose Joints') frames(1)");
    ASSERT_EQ(ui->rows.size(), 1u);
    EXPECT_TRUE(ui->rows[0]->ourToggle->Enabled);
    // Writing an empty list through the console clears the stored ids, so the tick put in by hand
    // above is gone.
    Run("set_row(beam, 'Driven Joints', {})");
    EXPECT_TRUE(s->indexListPrimary.empty());
}

}  // namespace
}  // namespace bw
