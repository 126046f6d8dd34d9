/*
 * Fills a CaptureSource by hand, runs CaptureWorld once and checks which objects in the result are
 * new and which are the very pointers passed in.
 */
#include <gtest/gtest.h>

#include "game/history/WorldCapture.h"

using namespace bw;

TEST(WorldCapture, CopiesPartsAndLogicSharesJointsAndRopes) {
    CaptureSource s;
    auto part = std::make_shared<PartData>();
    part->pid = 112345678;
    part->buoyancy = 0;
    s.parts = {part};
    auto joint = std::make_shared<JointData>();
    s.joints = {{joint, Vector3(1, 2, 0.5f)}};
    auto rope = std::make_shared<RopeData>();
    s.ropes = {rope};
    auto ref = std::make_shared<LogicPartReference>();
    ref->AnchoredPosition = std::make_shared<SerializableVector2>(0.05f, 0.95f);
    s.logicParts = {ref};
    auto con = std::make_shared<LogicConnection>();
    con->SendOn = true;
    s.logicConnections = {con};
    s.environmentDataId = 3;
    s.zoom = 7;
    s.cameraLocation = {4, 5};
    s.followingId = part->pid;

    auto w = CaptureWorld(s);
    EXPECT_EQ(w->GlobalProjectID, 0);
    EXPECT_EQ(w->VersionNumber, 0);
    EXPECT_EQ(w->environmentDataId, 3);
    EXPECT_EQ(w->zoom, 7);
    EXPECT_EQ(w->cameraLocation->ToVector2(), Vector2(4, 5));
    EXPECT_EQ(w->FollowingID, 112345678);
    // Fatal on a wrong size, because the lines below index element 0.
    ASSERT_EQ(w->partsData.size(), 1u);
    EXPECT_NE(w->partsData[0], part);
    // The source part holds 0, so the copy is adjusted on the way: 0 comes out as 1.
    EXPECT_EQ(w->partsData[0]->buoyancy, 1);
    EXPECT_EQ(w->jointsData[0], joint);
    // Read from the source joint: capturing writes the paired position into the shared object
    // itself.
    EXPECT_EQ(joint->centerPosition->ToVector3(), Vector3(1, 2, 0.5f));
    EXPECT_EQ(w->ropesData[0], rope);
    EXPECT_NE(w->logicData->PartReferences[0], ref);
    // The copy is shallow: a new reference object still points at the same AnchoredPosition.
    EXPECT_EQ(w->logicData->PartReferences[0]->AnchoredPosition, ref->AnchoredPosition);
    EXPECT_TRUE(w->logicData->AndOrReferences.empty());
    EXPECT_TRUE(w->logicData->Connections[0]->SendOn);
}
