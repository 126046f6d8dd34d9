/*
 * Drives the joint helper without a screen: each test chooses a joint type, then reads the
 * instruction text, and the tapping tests also read the joint or rope records left in the world.
 * The fixture puts the helper in the same scene as the parts, gives it real text labels and
 * replaces its feedback and save hooks with a list and a counter. A tap depends on the type chosen
 * before it, so SetNewJointType comes ahead of the first Tap.
 */
#include "engine/physics2d/Joint2D.h"
#include "game/core/Rope.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "tests/game/joints/JointsFixture.h"

namespace bw::test {
namespace {

class JointHelperTest : public JointsFixture {
protected:
    JointHelperTest() {
        Object* o = scene.CreateObject("Joint Helper");
        helper = o->AddComponent<JointHelper>();
        helper->instructionsText = scene.CreateObject("Instructions", o)->AddComponent<TextLabel>();
        helper->ropeTypeText = scene.CreateObject("Rope Type", o)->AddComponent<TextLabel>();
        helper->feedback = [this](const std::string& l) { lines.push_back(l); };
        helper->addSave = [this] { ++saves; };
    }
    std::string Instruction() const { return helper->instructionsText->text; }

    JointHelper* helper = nullptr;
    std::vector<std::string> lines;
    int saves = 0;
};

TEST_F(JointHelperTest, TypeChoiceSetsTheInstructionAndStartsTakingTaps) {
    // Row order matters: choice 7 leaves the type of the row before it in place, so the Rope row
    // must come directly ahead of it.
    struct Case {
        int choice;
        NewJointType type;
        const char* text;
    } cases[] = {{0, NewJointType::Screw, "Tap Where Items Overlap To Screw Them"},
                 {2, NewJointType::Wheel, "Tap Where Items Overlap To Wheel Them"},
                 {1, NewJointType::Rope, "Tap To Add Chain"},
                 {7, NewJointType::Rope, "Tap To Add Chain"}};  // unknown: type kept
    // The fraction is cut, not rounded: 1.9 gives type 1, "Chain". The table below relies on this
    // choice for its "Tap To Add Chain" text.
    helper->SetRopeType(1.9f);
    EXPECT_EQ(helper->ropeTypeText->text, "Chain");
    helper->SetRopeType(9);  // ignored
    EXPECT_EQ(helper->ropeType, 1);
    for (auto& c : cases) {
        SCOPED_TRACE(c.choice);
        helper->ShowHelper();
        EXPECT_EQ(Instruction(), "Select Joint Type");
        EXPECT_FALSE(helper->jointing);
        helper->SetNewJointType(c.choice);
        EXPECT_TRUE(helper->jointing);
        EXPECT_EQ(helper->newJointType, c.type);
        EXPECT_EQ(Instruction(), c.text);
    }
    // Bars share the ropeType field with ropes, so bar choice 1 is stored as 4, clear of the rope
    // numbers.
    helper->SetBarType(1);
    EXPECT_EQ(helper->ropeType, 4);
    helper->Cancel();
    EXPECT_FALSE(helper->jointing);
    EXPECT_FALSE(helper->object()->activeSelf());
}

TEST_F(JointHelperTest, TapJoinsOverlappingPartsAndNeedsTwoBodies) {
    // Beams are 4 long, so these cover x from -2 to 2 and from 1 to 5. The tap at 3.5 meets the
    // second alone, the one at 1.5 meets both.
    Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 3, 0);
    helper->ShowHelper();
    helper->SetNewJointType(2);
    helper->Tap({3.5f, 0});  // over one part only
    EXPECT_TRUE(world->jointsDataList.empty());
    EXPECT_EQ(saves, 0);
    helper->Tap({1.5f, 0});
    ASSERT_EQ(world->jointsDataList.size(), 1u);
    EXPECT_EQ(world->jointsDataList[0]->jointType, NewJointType::Wheel);
    EXPECT_EQ(Hinges().size(), 1u);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Wheeled 2 Objects!");
}

TEST_F(JointHelperTest, AutoCenterMovesTheJointToThePartsOrigin) {
    Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    auto* toggle = scene.CreateObject("Auto Center")->AddComponent<ToggleButton>();
    helper->autoCenterToggle = toggle;
    helper->SetNewJointType(0);
    // This point lies in both beams, 0.41 from the origin at (0, 0) and 0.61 from the one at (1,
    // 0).
    helper->Tap({0.4f, 0.1f});
    ASSERT_EQ(world->jointsDataList.size(), 1u);
    Vector2 at = world->jointsDataList[0]->centerPosition->ToVector2();
    // The nearest part's origin: one of the two beams' centres.
    EXPECT_TRUE((at - Vector2{0, 0}).magnitude() < 1e-4f ||
                (at - Vector2{1, 0}).magnitude() < 1e-4f);
}

TEST_F(JointHelperTest, RopeTakesTwoTaps) {
    Part* a = Add(kMetalBeam, 0, 0);
    Part* b = Add(kMetalBeam, 0, 3);
    helper->SetRopeType(0);
    helper->SetNewJointType(1);
    helper->Tap({1, 0});
    ASSERT_TRUE(helper->ropeData);
    EXPECT_EQ(Instruction(), "Now Tap Another Object");
    EXPECT_TRUE(world->ropesDataList.empty());
    helper->Tap({1, 3});
    ASSERT_EQ(world->ropesDataList.size(), 1u);
    auto rope = world->ropesDataList[0];
    EXPECT_EQ(rope->part_a_id, a->partData->pid);
    EXPECT_EQ(rope->part_b_id, b->partData->pid);
    // Both taps are at x = 1, at heights 0 and 3, so the rope is 3 long.
    EXPECT_NEAR(rope->maxDistance, 3, 1e-4);
    // The rope from the panel holds like a drawn one.
    auto built = scene.FindAll<Rope>();
    ASSERT_EQ(built.size(), 1u);
    ASSERT_NE(built[0]->ropeJoint.get(), nullptr);
    EXPECT_EQ(built[0]->ropeJoint->connectedBody(), b->partBodies[0].get());
    EXPECT_EQ(a->ropes.size(), 1u);
    EXPECT_FALSE(helper->ropeData);
    EXPECT_EQ(Instruction(), "Tap To Add Rope");
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 can match at the start alone, so this is a prefix test; the rest of
    // the line is left open.
    EXPECT_EQ(lines[0].rfind("Knot Tied To ", 0), 0u);
    EXPECT_EQ(lines[1], "Rope Added!");
    // The first tap just holds a pending rope, so the two taps together cause one save.
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace bw::test
