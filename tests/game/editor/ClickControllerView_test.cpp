/*
 * Drives the editor camera with injected wheel, touch, key and pointer input and checks its zoom,
 * panning, following, depth and projection. Input takes effect when a frame runs, so each
 * injection is followed by one or more frames before the result is read. Keys, touches and presses
 * stay down until a test releases them. The frame counts in the timed tests are sixtieths of a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"

namespace bw::test {
namespace {

class ClickControllerView : public EditorFixture {};

TEST_F(ClickControllerView, WheelZoomStepsAndLimits) {
    // A notch changes the zoom by 0.1, forward being closer, and the result is held between 1 and
    // 40: 5 with 3 notches gives 4.7, while 1.05 with one would give 0.95 and stops at 1.
    struct Case {
        float start;
        float notches;
        float expected;
    } cases[] = {{5, 1, 4.9f}, {5, -1, 5.1f},    {5, 3, 4.7f}, {1.05f, 1, 1},
                 {1, 5, 1},    {39.95f, -1, 40}, {40, -3, 40}};
    for (const Case& c : cases) {
        cc->zoom = c.start;
        Input::InjectWheel(c.notches);
        Frame();
        EXPECT_NEAR(cc->zoom, c.expected, 1e-4f) << c.start << " by " << c.notches;
        EXPECT_EQ(cam->orthographicSize, cc->zoom);
    }
}

TEST_F(ClickControllerView, PinchSpreadZoomsIn) {
    cc->zoom = 10;
    // This frame only sets the starting distance of 200 pixels; the next one measures 300 against
    // it.
    Input::InjectTouches({{0, {400, 300}}, {1, {600, 300}}});
    Frame();
    Input::InjectTouches({{0, {350, 300}}, {1, {650, 300}}});
    Frame();
    // 100 pixels further apart: 100 × 0.02 less zoom.
    EXPECT_NEAR(cc->zoom, 8, 1e-4f);
    Input::InjectTouches({});
    Frame();
}

TEST_F(ClickControllerView, KeysSteeringSomethingElseDoNotPan) {
    bool taken = true;
    // The flag is captured by reference, so changing the local below changes the answer.
    cc->keysTakenElsewhere = [&taken] { return taken; };
    float x0 = cc->transform().position().x;
    Input::InjectKey("right", true);
    Frames(30);
    EXPECT_FLOAT_EQ(cc->transform().position().x, x0);
    // The key is still held, so panning starts without a new press.
    taken = false;
    Frames(30);
    EXPECT_GT(cc->transform().position().x, x0 + 10);
    Input::InjectKey("right", false);
    Frame();
}

TEST_F(ClickControllerView, LeftWinsOverRightAndSpeedEasesOut) {
    float x0 = cc->transform().position().x;
    Input::InjectKey("left", true);
    Input::InjectKey("right", true);
    Frames(30);
    float x1 = cc->transform().position().x;
    EXPECT_LT(x1, x0 - 10);
    // Negative speed is leftward; two keys that cancelled out would leave it near 0.
    EXPECT_LT(cc->horizontalKeyMoveSpeed, -150);
    Input::InjectKey("left", false);
    Input::InjectKey("right", false);
    Frame();
    Frame();
    // Released: the camera keeps drifting left while the speed decays toward 0.
    float a = cc->transform().position().x;
    Frame();
    float b = cc->transform().position().x;
    Frames(60);
    float c = cc->transform().position().x;
    Frame();
    float d = cc->transform().position().x;
    EXPECT_LT(b, a);
    EXPECT_LT(d, c);
    // At a speed of 200, one frame covers 200 / 60, about 3.33 units, which bounds the drift after
    // release.
    EXPECT_LT(a - b, 200.f / 60);
    // A second later the camera still moves left, but by less per frame.
    EXPECT_LT(c - d, a - b);
}

TEST_F(ClickControllerView, DepthFollowsZoom) {
    cc->zoom = 5;
    Frame();
    EXPECT_FLOAT_EQ(cc->transform().position().z, -15);
    cc->GoToAltitude(30);
    // Going to an altitude clears the vertical world offset and keeps the horizontal one.
    world->worldOffset = {3, 4};
    cc->GoToAltitude(30);
    EXPECT_EQ(world->worldOffset.y, 0);
    EXPECT_EQ(world->worldOffset.x, 3);
    Frame();
    EXPECT_FLOAT_EQ(cc->transform().position().y, 30);
    // The zoom is still 5, so the height has no effect on depth.
    EXPECT_FLOAT_EQ(cc->transform().position().z, -15);
}

TEST_F(ClickControllerView, FollowsPartInPlayOnly) {
    Part* p = Add(14, 5, 3);
    cc->FollowPart(p);
    cc->followingOffset = {1, 0, 0};
    Vector3 before = cc->transform().position();
    Frames(3);
    // Paused: the camera stays, and dragging pans the camera rather than the offset.
    EXPECT_NEAR(cc->transform().position().x, before.x, 1e-4f);
    // The press lands on empty space, away from the part at (5, 3), so the drag is free to pan.
    Press(-6, 0);
    Frame();
    Move(-5, 0);
    Frame();
    EXPECT_NE(cc->transform().position().x, before.x);
    EXPECT_EQ(cc->followingOffset.x, 1);
    Lift(-5, 0);
    Frame();

    world->SetPlayState(PlayState::Play, true);
    Frames(2);
    Vector3 at = cc->transform().position();
    Vector3 part = p->transform().position();
    Vector2 v = Body(p)->velocity();
    // The camera aims at the part plus the offset, 2 units higher, led by 0.02 s of its velocity:
    // a resting part at (5, 3) puts it at (6, 5).
    EXPECT_NEAR(at.x, part.x + 1 + v.x * 0.02f, 0.05f);
    EXPECT_NEAR(at.y, part.y + 2 + v.y * 0.02f, 0.2f);
    // While following, the reported velocity is the part's.
    EXPECT_NEAR(cc->velocity2D.y, v.y, 0.25f);
    EXPECT_NEAR(cc->currentVelocity.y, cc->velocity2D.y, 1e-6f);
}

TEST_F(ClickControllerView, DraggedPartIsNotPannedOver) {
    Part* p = Add(14, 0, 0);
    Vector3 before = cc->transform().position();
    Press(0, 0);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Move(i * 0.5f, 0);
        Frame();
    }
    // The held part takes the drag, so 2.5 units of pointer travel leave the view where it was.
    EXPECT_EQ(mj->holding.get(), p);
    EXPECT_NEAR(cc->transform().position().x, before.x, 1e-5f);
    Lift(2.5f, 0);
    Frame();
}

TEST_F(ClickControllerView, VelocityOfUnfollowedCameraIsItsMotion) {
    // Gives the controller a previous position to measure from.
    Frame();
    cc->transform().SetPosition(cc->transform().position() + Vector3{1, 0, 0});
    Frame(0.02f);
    // 1 unit in 0.02 s is 50 units per second.
    EXPECT_NEAR(cc->velocity2D.x, 50, 1e-2f);
}

TEST_F(ClickControllerView, PerspectiveBlendTakesOneSecond) {
    cc->SetCamPerspective(true);
    Frames(30);
    // Halfway through, the camera still counts as orthographic and the blend lives in the
    // projection override; the switch comes at the end, when the override is dropped.
    EXPECT_TRUE(cam->orthographic);
    EXPECT_TRUE(cam->hasProjectionOverride());
    Frames(35);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_FALSE(cam->hasProjectionOverride());
    // In perspective the pointer's world point is taken at the depth of the parts.
    Input::InjectPointerMove(Screen(2, 1));
    Frame();
    Vector3 m = cc->GetMousePosition();
    EXPECT_NEAR(m.x, 2, 1e-2f);
    EXPECT_NEAR(m.y, 1, 1e-2f);

    cc->SetCamPerspective(false);
    Frames(65);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FALSE(cam->hasProjectionOverride());
}

TEST_F(ClickControllerView, SetFromDataKeepsDepth) {
    Frame();
    float z = cc->transform().position().z;
    cc->SetFromData(12, {4, -2});
    EXPECT_EQ(cc->zoom, 12);
    // No frame runs after the call, so z must be the old depth although the zoom is now 12.
    EXPECT_EQ(cc->transform().position(), (Vector3{4, -2, z}));
}

}  // namespace
}  // namespace bw::test
