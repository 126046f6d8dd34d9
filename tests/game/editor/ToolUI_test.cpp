/*
 * Exercises the editor's tool bar on a small scene of radio groups, button images and one
 * expanding tab, reading the results straight from the tool bar's fields. SetUsing takes a button
 * index and, for buttons that have a radio group, also that group's selection, so the tests write
 * `selected` first and call SetUsing after it. The other tests cover the joint breaking switch,
 * the tool picked on activation and what becomes of a second tool bar.
 */
#include "game/editor/ToolUI.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"

namespace bw::test {
namespace {

class ToolUITest : public ::testing::Test {
protected:
    ToolUITest() {
        Object* o = scene.CreateObject("Tools");
        ui = o->AddComponent<ToolUI>();
        auto group = [&](const char* name) {
            auto* g = scene.CreateObject(name)->AddComponent<RadioButtons>();
            g->setOnStart = false;
            return g;
        };
        draw = group("draw");
        rope = group("rope");
        joint = group("joint");
        // The position in this list is the tool index: 2 draws shapes, 3 ropes, 6 joints. A null
        // entry is a tool without variants, whose mode depends on the index alone.
        ui->choiceButtons = {nullptr, nullptr, draw, rope, nullptr, nullptr, joint, nullptr};
        for (int i = 0; i < 8; ++i)
            ui->images.emplace_back(scene.CreateObject("b")->AddComponent<RadioButton>());
        tab = scene.CreateObject("tab");
        ui->expandTabs.emplace_back(tab);
    }
    Scene scene;
    ToolUI* ui = nullptr;
    RadioButtons *draw = nullptr, *rope = nullptr, *joint = nullptr;
    Object* tab = nullptr;
};

// The rows run in order on one tool bar, so a choice without a match shows as the value left by an
// earlier row: {2, 7} keeps DrawCircle, {3, 9} keeps Spring, and the indices 8 and -1 keep
// Explode.
TEST_F(ToolUITest, SetUsingTable) {
    struct Case {
        int index;
        int drawSel, ropeSel, jointSel;
        ToolMode mode;
        RopeType ropeType;
        NewJointType jointType;
    } cases[] = {
        {0, 0, 0, 0, ToolMode::MoveCamera, RopeType::Rope, NewJointType::Screw},
        {1, 0, 0, 0, ToolMode::Erase, RopeType::Rope, NewJointType::Screw},
        {2, 0, 0, 0, ToolMode::DrawPolygon, RopeType::Rope, NewJointType::Screw},
        {2, 1, 0, 0, ToolMode::DrawSquare, RopeType::Rope, NewJointType::Screw},
        {2, 2, 0, 0, ToolMode::DrawCircle, RopeType::Rope, NewJointType::Screw},
        {2, 7, 0, 0, ToolMode::DrawCircle, RopeType::Rope,
         NewJointType::Screw},  // unknown: unchanged
        {3, 0, 4, 0, ToolMode::DrawRope, RopeType::Spring, NewJointType::Screw},
        {3, 0, 9, 0, ToolMode::DrawRope, RopeType::Spring, NewJointType::Screw},
        {3, 0, 1, 0, ToolMode::DrawRope, RopeType::Chain, NewJointType::Screw},
        {4, 0, 0, 0, ToolMode::Select, RopeType::Chain, NewJointType::Screw},
        {5, 0, 0, 0, ToolMode::Paint, RopeType::Chain, NewJointType::Screw},
        {6, 0, 0, 1, ToolMode::DrawJoint, RopeType::Chain, NewJointType::Wheel},
        {6, 0, 0, 2, ToolMode::DrawJoint, RopeType::Chain, NewJointType::CenteredWheel},
        {6, 0, 0, 5, ToolMode::DrawJoint, RopeType::Chain, NewJointType::CenteredWheel},
        {6, 0, 0, 0, ToolMode::DrawJoint, RopeType::Chain, NewJointType::Screw},
        {7, 0, 0, 0, ToolMode::Explode, RopeType::Chain, NewJointType::Screw},
        {8, 0, 0, 0, ToolMode::Explode, RopeType::Chain, NewJointType::Screw},
        {-1, 0, 0, 0, ToolMode::Explode, RopeType::Chain, NewJointType::Screw},
    };
    for (const Case& c : cases) {
        draw->selected = c.drawSel;
        rope->selected = c.ropeSel;
        joint->selected = c.jointSel;
        // Opened again before each row, so that finding it closed proves this SetUsing closed it
        // and not an earlier one.
        tab->SetActive(true);
        ui->SetUsing(c.index);
        EXPECT_EQ(ui->toolMode, c.mode) << c.index;
        EXPECT_EQ(ui->ropeType, c.ropeType) << c.index;
        EXPECT_EQ(ui->jointType, c.jointType) << c.index;
        EXPECT_FALSE(tab->activeSelf());
        // For 8 and -1 no image matches, so all eight must lose the selected colour even though
        // the mode stays.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(ui->images[i]->buttonImage,
                      i == c.index ? ui->colorSelected : ui->colorNotSelected);
    }
}

// SetJointsBreak inverts its argument: false sets the flag and reports true.
// ForceJointsBreakable(true) reports false yet leaves the flag as it was.
TEST_F(ToolUITest, JointsBreakSettings) {
    std::vector<bool> calls;
    ui->setAllJointsBreakable = [&](bool b) { calls.push_back(b); };
    ui->SetJointsBreak(false);
    EXPECT_TRUE(ui->JointsBreak);
    ui->ForceJointsBreakable(true);
    EXPECT_TRUE(ui->JointsBreak);
    ui->SetJointsBreak(true);
    EXPECT_FALSE(ui->JointsBreak);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, false}));
}

TEST_F(ToolUITest, ChoosesTheMoveToolOnActivationAndAfterTheFrame) {
    ui->SetUsing(1);
    ui->object()->SetActive(false);
    ui->object()->SetActive(true);
    EXPECT_EQ(ui->toolMode, ToolMode::MoveCamera);
    ui->SetUsing(4);
    // The first frame picks the move tool once more and overrides the Select chosen just before.
    // After that a choice survives the frame, as the last check shows.
    scene.Frame(0.02f);
    EXPECT_EQ(ui->toolMode, ToolMode::MoveCamera);
    scene.Frame(0.02f);
    ui->SetUsing(4);
    scene.Frame(0.02f);
    EXPECT_EQ(ui->toolMode, ToolMode::Select);
}

// Destruction is deferred, so the second object can still be asked whether it is pending.
TEST_F(ToolUITest, LaterToolBarDestroysItself) {
    auto* second = scene.CreateObject("Tools 2")->AddComponent<ToolUI>();
    EXPECT_EQ(ToolUI::instance, ui);
    EXPECT_TRUE(second->object()->destroyPending());
}

}  // namespace
}  // namespace bw::test
