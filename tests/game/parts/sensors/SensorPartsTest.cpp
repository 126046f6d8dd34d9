// The sensor parts as the library builds them: altitude and velocity compared by mode, the
// distance beam's nearest solid hit that is not the sensor itself, and the item sensor's count
// of what is inside its area.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/library/PartTemplates.h"
#include "game/logic/Antenna.h"
#include "game/parts/sensors/AltitudeSensor.h"
#include "game/parts/sensors/DistanceSensorSwitch.h"
#include "game/parts/sensors/ItemSensor.h"
#include "game/parts/sensors/VelocitySensor.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

constexpr int kAltitude = 82, kVelocity = 83, kDistance = 84, kDistanceFloat = 85, kItem = 86,
              kCrate = 14, kMetalBeam = 0, kPressureSwitch = 80;

class SensorPartsTest : public test::PropulsionFixture {
protected:
    static bool Out(Part* p) { return p->partAntennas.at(0)->sendOn; }
    static void Set(Part* p, const char* name, float v) { Get(p, name)->Value = v; }
    /// Keeps a part where it is while the world plays.
    static void Hold(Part* p) { Set(p, "Fixed Position", 1), Set(p, "Fixed Rotation", 1); }
};

TEST_F(SensorPartsTest, AltitudeIsComparedByMode) {
    auto* s = Make<AltitudeSensor>(kAltitude, {0, 300, 0});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->partData->partSettings.at(0)->SettingName, "Sensor Mode");
    EXPECT_EQ(s->partData->partSettings.at(1)->SettingName, "Trigger Altitude");
    struct Case {
        float mode, threshold;
        bool out;
    } cases[] = {{0, 299, true},  {0, 301, false}, {1, 301, true},
                 {1, 299, false}, {7, 301, false},  // another mode keeps the output
                 {0, 299, true},  {7, 301, true}};
    for (const Case& c : cases) {
        Set(s, "Sensor Mode", c.mode);
        Set(s, "Trigger Altitude", c.threshold);
        Steps(1);
        EXPECT_EQ(Out(s), c.out) << c.mode << " " << c.threshold;
        EXPECT_EQ(s->signalOnMesh->activeSelf(), c.out);
    }
}

TEST_F(SensorPartsTest, VerticalVelocityIsComparedByMode) {
    auto* s = Make<VelocitySensor>(kVelocity, {0, 300, 0});
    ASSERT_TRUE(s);
    // Paused, the body is at rest: only an equal threshold of exactly 0 matches.
    struct Case {
        float threshold, mode;
        bool out;
    } paused[] = {{0, 2, true}, {0.001f, 2, false}, {-1, 0, true}, {1, 1, true}, {0, 3, true}};
    for (const Case& c : paused) {
        Set(s, "Trigger Velocity", c.threshold);
        Set(s, "Sensor Mode", c.mode);
        Steps(1);
        EXPECT_EQ(Out(s), c.out) << c.threshold << " " << c.mode;
    }
    Set(s, "Trigger Velocity", -1);
    Set(s, "Sensor Mode", 1);
    Play();
    Steps(30);  // falling faster than 1 unit/s by now
    EXPECT_LT(s->partBodies[0]->velocity().y, -1);
    EXPECT_TRUE(Out(s));
    Set(s, "Sensor Mode", 0);
    Steps(1);
    EXPECT_FALSE(Out(s));
}

TEST_F(SensorPartsTest, TheDistanceBeamReportsTheNearestSolidHitButNotItself) {
    auto* s = Make<DistanceSensorSwitch>(kDistance, {0, 300, 0});
    ASSERT_TRUE(s);
    Steps(1);
    EXPECT_FALSE(Out(s)) << "nothing within 5 below";
    EXPECT_FLOAT_EQ(s->nearest, 5);
    EXPECT_NEAR(s->beamTx->transform.localScale().y, 5, 1e-4f);

    Part* near = world->CreatePart(kCrate, {0, 297, 0});
    Part* far = world->CreatePart(kMetalBeam, {0, 296, 0});
    app.RunFrames(1);
    Steps(1);
    ASSERT_TRUE(near && far);
    EXPECT_TRUE(Out(s));
    float origin = s->castFromTx->transform.position().y;
    float toNear = origin - 297, toFar = origin - 296;
    EXPECT_LT(s->nearest, toNear) << "the crate's top, above its centre";
    EXPECT_GT(s->nearest, 0);
    EXPECT_NEAR(s->beamPointTx->transform.localPosition().y, -s->nearest, 1e-4f);
    near->DoDestroy();
    app.RunFrames(1);
    Steps(1);
    EXPECT_GT(s->nearest, toNear) << "now the beam below";
    EXPECT_LT(s->nearest, toFar);
    far->DoDestroy();
    app.RunFrames(1);

    // A beam starting inside the sensor meets only the sensor: off.
    s->castFromTx->transform.SetLocalPosition({0, 0, 0});
    Steps(1);
    EXPECT_FALSE(Out(s));
    // An area (a trigger) in the way is no obstacle either.
    // (Its base lies beyond the beam's reach; its area reaches up into the beam.)
    Make<ItemSensor>(kItem, {0, 294, 0});
    Steps(1);
    EXPECT_FALSE(Out(s));
}

TEST_F(SensorPartsTest, TheItemSensorCountsBodiesInsideItsAreaButNotItsOwnFamily) {
    auto* s = Make<ItemSensor>(kItem, {0, 300, 0});
    ASSERT_TRUE(s);
    Hold(s);
    Play();
    Steps(5);
    EXPECT_FALSE(Out(s));
    Part* crate = world->CreatePart(kCrate, {0, 301.2f, 0});
    app.RunFrames(2);
    Steps(2);
    EXPECT_TRUE(Out(s));
    EXPECT_EQ(s->meshRenderer->sharedMaterial, s->onSensorMat);
    crate->DoDestroy();
    app.RunFrames(2);
    EXPECT_FALSE(Out(s)) << "a destroyed body leaves the count";
    EXPECT_EQ(s->meshRenderer->sharedMaterial, s->offSensorMat);

    // A body is inside while any of its colliders is: the pressure switch has two.
    Part* two = world->CreatePart(kPressureSwitch, {20, 300, 0});
    app.RunFrames(1);
    Steps(1);
    std::vector<Collider2D*> colliders;
    for (auto& c : two->partColliders) colliders.push_back(c.get());
    ASSERT_EQ(colliders.size(), 2u);
    s->OnTriggerEnter2D(*colliders[0]);
    s->OnTriggerEnter2D(*colliders[1]);
    s->OnTriggerExit2D(*colliders[0]);
    EXPECT_EQ(s->bodies().size(), 1u) << "half inside still counts";
    s->OnTriggerExit2D(*colliders[1]);
    EXPECT_TRUE(s->bodies().empty());
}

TEST_F(SensorPartsTest, APartJoinedToTheItemSensorDoesNotTriggerIt) {
    auto* s = Make<ItemSensor>(kItem, {0, 300, 0});
    Part* beam = world->CreatePart(kMetalBeam, {0, 300.3f, 0});  // lies on the base, in the area
    app.RunFrames(1);
    ASSERT_TRUE(s && beam);
    ASSERT_TRUE(Join({0, 300.1f}));
    Hold(s);
    Play();
    Steps(10);
    EXPECT_FALSE(Out(s));
    EXPECT_TRUE(s->bodies().empty());
    // Even told of the beam's collider (the physics already keeps joined bodies apart).
    s->OnTriggerEnter2D(*beam->partColliders.at(0));
    EXPECT_TRUE(s->bodies().empty());
}

TEST_F(SensorPartsTest, TheKeptDistanceSensorBuildsButIsNotOffered) {
    Part* p = world->CreatePart(kDistanceFloat, {0, 300, 0});
    app.RunFrames(1);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->partAntennas.size(), 1u);
    Steps(5);
    EXPECT_FALSE(Out(p));
    const PartTemplate* t = world->GetPartTypeById(kDistanceFloat);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->_enabled);
}

}  // namespace
}  // namespace bw
