#include <gtest/gtest.h>

#include "engine/physics2d/HingeJoint2D.h"
#include "game/core/EventManager.h"
#include "game/core/RopeLink.h"
#include "game/editor/PartSettings.h"
#include "game/editor/PartSettingsView.h"
#include "game/history/CollisionWaker.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/shell/SlidingWindow.h"
#include "tests/game/core/WorldFixture.h"

namespace bw::test {
namespace {

class PartSettingsTest : public WorldFixture {
protected:
    PartSettingsTest() {
        // The joint system has to be in the world before a test makes joints or has the panel
        // remove them.
        JointSystem::Install(*world);
        panel = BuildPartSettingsPanel(scene);
        Step();
    }
    bool Shown() const { return panel->slidingWindow->shown(); }

    PartSettings* panel = nullptr;
};

TEST_F(PartSettingsTest, OpeningShowsThePartAndClosingDeselectsIt) {
    Part* a = Add(0, 0, 0);
    Part* b = Add(1, 5, 0);
    // Throws away events raised while the parts were added, so that the next call returns just
    // those of the opening.
    EventManager::TakeRaised();
    PartSettings::Open(a);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->focusPart.get(), a);
    EXPECT_EQ(panel->partSettingText, "Metal Beam");
    auto raised = EventManager::TakeRaised();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], "PartSelected:Metal Beam");
    auto selected = [](Part* p) {
        // A part counts as selected when all its wakers are marked; a part with no wakers counts
        // as not selected, so an empty list cannot pass the check.
        for (auto& w : p->GetCollisionWakers())
            if (!w || !w->_selected) return false;
        return !p->GetCollisionWakers().empty();
    };
    EXPECT_TRUE(selected(a));
    PartSettings::Open(b);
    EXPECT_EQ(panel->partSettingText, "Wooden Beam");
    EXPECT_FALSE(selected(a)) << "the part shown before stays selected";
    EXPECT_TRUE(selected(b));
    PartSettings::Open(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel->focusPart);
    EXPECT_FALSE(selected(b)) << "closing leaves the part selected";
    EXPECT_TRUE(EventManager::TakeRaised().size() == 1u);  // only b's selection
}

TEST_F(PartSettingsTest, TheButtonOfThePartsLayerIsTinted) {
    Part* p = Add(0, 0, 0);
    for (int z = -2; z <= 2; ++z) {
        SCOPED_TRACE(z);
        p->SetZPosition(z);
        PartSettings::Open(p);
        for (int i = 0; i < 5; ++i) {
            // Button i stands for layer 2 - i: layer 2 tints button 0, layer 0 button 2 and layer
            // -2 button 4.
            Color want = (2 - i == z) ? panel->layerSelectedColor : panel->layerNotSelectedColor;
            EXPECT_EQ(panel->layerTints[static_cast<size_t>(i)], want) << "button " << i;
        }
    }
    panel->SetZ(2);
    EXPECT_EQ(p->partData->Z_layer, 2);
    EXPECT_EQ(panel->layerTints[0], panel->layerSelectedColor);
}

TEST_F(PartSettingsTest, RemoveJointsShowsForJointsAndRopes) {
    Part* a = Add(0, 0, 0);
    Part* b = Add(0, 1, 0);
    Part* c = Add(0, 10, 0);
    PartSettings::Open(c);
    EXPECT_FALSE(panel->killJointsShown);
    // A rope alone is enough.
    auto* rope = scene.CreateObject("Rope")->AddComponent<RopeLink>();
    c->ropes.push_back(rope);
    // The panel works out whether to show the button on opening, so it is opened again once the
    // rope is attached.
    PartSettings::Open(c);
    EXPECT_TRUE(panel->killJointsShown);

    std::vector<Rigidbody2D*> bodies{Body(a), Body(b)};
    std::vector<Collider2D*> colliders{a->partColliders[0].get(), b->partColliders[0].get()};
    JointHelper::CreateJoint(scene, NewJointType::Screw, bodies, colliders, {0.5f, 0});
    PartSettings::Open(a);
    EXPECT_TRUE(panel->killJointsShown);
    panel->KillJoints();
    // The button goes at once, before the step that takes the hinges out of the scene.
    EXPECT_FALSE(panel->killJointsShown);
    Step();
    EXPECT_TRUE(scene.FindAll<HingeJoint2D>().empty());
    EXPECT_TRUE(b->connectedJoints.empty());
}

TEST_F(PartSettingsTest, ActionsReachTheEditorAndClose) {
    Part* p = Add(0, 0, 0);
    Part* followed = nullptr;
    Part* armed = nullptr;
    panel->followedPart = [&] { return followed; };
    // Works as a switch: following the same part again stops it, which gives the two states of the
    // button's colour, alpha 1 when followed and 0.25 when not.
    panel->followPart = [&](Part* q) { followed = followed == q ? nullptr : q; };
    panel->addPart = [&](Part* q) { armed = q; };
    PartSettings::Open(p);
    EXPECT_FLOAT_EQ(panel->followColor.a, 0.25f);
    panel->ToggleFollow();
    EXPECT_EQ(followed, p);
    EXPECT_FLOAT_EQ(panel->followColor.a, 1);
    panel->ToggleFollow();
    EXPECT_FLOAT_EQ(panel->followColor.a, 0.25f);

    panel->Duplicate();
    EXPECT_EQ(armed, p);
    EXPECT_FALSE(Shown());

    // Duplicate closed the panel, so it has to be opened again before Delete has a part to act on.
    PartSettings::Open(p);
    panel->Delete();
    EXPECT_FALSE(Shown());
    Step();
    EXPECT_TRUE(world->Parts().empty());
}

}  // namespace
}  // namespace bw::test
