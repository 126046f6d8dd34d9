/*
 * Drags parts with an injected pointer and checks how the held body behaves. While the world is
 * paused a held body turns dynamic without gravity, follows the pointer, and goes back to
 * kinematic on release. The base fixture supplies the world, camera and click controller;
 * positions are world points turned into screen points. Input takes effect in the frame after it
 * is queued, so a Frame() follows each press or lift before anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/TargetJoint2D.h"
#include "EditorFixture.h"

namespace bw::test {
namespace {

class MouseJointTest : public EditorFixture {
protected:
    /// Presses the part at `from`, drags the pointer to `to` over a second and holds it there.
    void DragTo(Vector2 from, Vector2 to) {
        Press(from.x, from.y);
        Frame();
        // One step per frame, with i = 30 landing exactly on `to`. The frames after the loop give
        // the body, which trails the pointer, time to arrive.
        for (int i = 1; i <= 30; ++i) {
            Vector2 p = from + (to - from) * (i / 30.f);
            Move(p.x, p.y);
            Frame();
        }
        Frames(60);
    }
};

TEST_F(MouseJointTest, PausedPartFloatsWithThePointerAndFreezesWhereReleased) {
    Part* p = Add(14, 0, 0);
    DragTo({0, 0}, {3, 2});
    Rigidbody2D* rb = Body(p);
    EXPECT_EQ(rb->gravityScale(), 0);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->position().x, 3, 0.15f);
    EXPECT_NEAR(rb->position().y, 2, 0.15f);  // no sag: it does not fall while held
    Lift(3, 2);
    Frame();
    // Taken after the release has been handled, so the 60 frames that follow can show the body
    // neither falls nor drifts.
    Vector2 released = rb->position();
    Frames(60);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 1);
    EXPECT_NEAR(rb->position().x, released.x, 1e-4f);
    EXPECT_NEAR(rb->position().y, released.y, 1e-4f);
    // A whole drag counts as one save, however many frames it took.
    EXPECT_EQ(saves, 1);
}

TEST_F(MouseJointTest, GrabModesConstrainTheHeldPart) {
    // Mode 0 lets the part move and turn, 1 only move, 2 only turn.
    struct Case {
        int mode;
        bool moves;
        bool turns;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        Part* p = Add(1, 0, 0);  // a beam, pressed near one end so the pull also turns it
        world->SetGrabMode(c.mode);
        DragTo({1.5f, 0}, {2.5f, 2.5f});
        Rigidbody2D* rb = Body(p);
        Vector2 at = rb->position();
        float angle = rb->rotation();
        EXPECT_EQ(c.moves, (at - Vector2{0, 0}).magnitude() > 0.5f) << c.mode;
        EXPECT_EQ(c.turns, std::abs(angle) > 5) << c.mode << " angle " << angle;
        Lift(2.5f, 2.5f);
        Frame();
        // Each beam is removed before the next is placed at the same point, so the next press
        // cannot pick up the old one.
        p->DoDestroy();
        Frame();
    }
}

TEST_F(MouseJointTest, AnchorIsTheGrabbedPointInTheBodyFrame) {
    Part* p = Add(1, 0, 0);
    Rigidbody2D* rb = Body(p);
    rb->SetRotation(90);
    Frame();
    Press(0, 1);
    Frame();
    ASSERT_TRUE(mj->targetJoint);
    // One unit up on a beam turned by 90° is one unit along its own x axis.
    EXPECT_NEAR(mj->targetJoint->anchor().x, 1, 1e-3f);
    EXPECT_NEAR(mj->targetJoint->anchor().y, 0, 1e-3f);
    Lift(0, 1);
    Frame();
    EXPECT_FALSE(mj->targetJoint);
}

TEST_F(MouseJointTest, PartWithoutBodyIsHeldButNotPulled) {
    Part* p = Add(14, 0, 0);
    // Without a body there is nothing to fix a joint to, so the part is remembered as held and its
    // own body stays kinematic.
    mj->SetHolding(p, nullptr);
    EXPECT_EQ(mj->holding.get(), p);
    EXPECT_FALSE(mj->targetJoint);
    EXPECT_EQ(Body(p)->bodyType(), RigidbodyType2D::Kinematic);
    mj->SetHolding(nullptr, nullptr);
    EXPECT_FALSE(mj->holding);
}

TEST_F(MouseJointTest, DragWhilePlayingKeepsGravityAndWorldState) {
    Part* p = Add(14, 0, 0);
    world->SetPlayState(PlayState::Play, true);
    Press(0, 0);
    Frame();
    // Unlike a drag while paused, this one leaves gravity on.
    EXPECT_EQ(Body(p)->gravityScale(), 1);
    Lift(0, 0);
    Frame();
    EXPECT_EQ(Body(p)->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(Body(p)->gravityScale(), 1);
}

}  // namespace
}  // namespace bw::test
