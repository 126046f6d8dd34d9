// The person and the vehicles in the whole game: walking on what moves, floating where there is
// no air, seats that hold one rider at a time and give it up when it is gone, and each
// vehicle's own push.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <memory>
#include <string>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartControl.h"
#include "game/core/PartSettingNames.h"
#include "game/core/WorldController.h"
#include "game/parts/riders/Airplane.h"
#include "game/parts/riders/DirtBike.h"
#include "game/parts/riders/Person.h"
#include "game/parts/riders/PlayerHolder.h"
#include "game/parts/riders/UFO.h"
#include "game/records/PartSetting.h"
#include "game/records/WorldData.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

constexpr int kPerson = 47, kSeat = 48, kAirplane = 50, kUFO = 53, kDirtBike = 54,
              kLongMetalBeam = 4, kMoon = 2;

/// The propulsion parts' fixture with the game's own data (environments, phrases).
class RidersTest : public test::PropulsionFixture {
protected:
    RidersTest() : PropulsionFixture({.ownDataFolder = true}) {}
    /// The ground's height at x, as the terrain has it.
    float Ground(float x) {
        Status s = game.Run("gh = ground_height(" + std::to_string(x) + ")");
        EXPECT_TRUE(s) << s.error;
        lua_getglobal(app.lua.L(), "gh");
        float v = static_cast<float>(lua_tonumber(app.lua.L(), -1));
        lua_pop(app.lua.L(), 1);
        return v;
    }
    /// Steers as a script does: without the on-screen joystick, which would write its own
    /// (centred) knob over the setting every frame.
    void Steer(Part* p, Vector2 v) {
        for (auto& c : p->controlsList)
            if (c) app.scene->Destroy(c->object());
        p->controlsList.clear();
        auto s = Get(p, RiderSettings::kMoveControl);
        s->Value = v.x;
        s->Value2D = SerializableVector2::From(v);
    }
    static int PersonId(Part* v) { return Get(v, RiderSettings::kPersonID)->IntValue; }

    /// A seat at (x, y).
    PlayerHolder* SeatAt(float x, float y) { return Make<PlayerHolder>(kSeat, {x, y, 0}); }
    /// Seats `p` in `v` as the "Sit Down" offer does.
    static void Seat(Vehicle* v, Person* p) {
        v->nearbyPerson = p;
        v->SitDown();
    }
};

// With no steering the person keeps the platform's speed; steering walks relative to it.
TEST_F(RidersTest, APersonOnAMovingPlatformMovesWithIt) {
    struct Case {
        float steer, expectedSpeed;
    };
    const float platformSpeed = 3;
    for (Case c : {Case{0, platformSpeed}, Case{0.5f, platformSpeed + Person::kWalkSpeed * 0.5f}}) {
        SCOPED_TRACE(c.steer);
        world->ClearConfirmed();
        app.RunFrames(1);
        const float y = Ground(0) + 40;
        Part* beam = Make<Part>(kLongMetalBeam, {0, y, 0});
        Person* person = Make<Person>(kPerson, {0, y + 0.25f + 1.02f, 0});
        ASSERT_TRUE(beam && person);
        // A platform sliding along at a steady speed: held at its height and angle, no air.
        Get(beam, PartSettingNames::kFixedYAxis)->Value = 1;
        Get(beam, PartSettingNames::kFixedRotation)->Value = 1;
        beam->gravityOverride = true;
        Play();
        Rigidbody2D& platform = Body(beam);
        platform.SetDrag(0);
        Steer(person, {c.steer, 0});
        for (int i = 0; i < 40; ++i) {
            platform.SetVelocity({platformSpeed, 0});
            Steps(1);
        }
        EXPECT_TRUE(person->_grounded);
        EXPECT_EQ(person->personState, PersonState::Grounded);
        // Within what the feet's rub on the platform takes off a walker.
        EXPECT_NEAR(Body(person).velocity().x, c.expectedSpeed, 0.5f);
        // It stays on the platform: still above it after travelling with it.
        EXPECT_NEAR(Body(person).position().y, y + 0.25f + 1.0f, 0.1f);
        if (c.steer == 0) {
            EXPECT_NEAR(Body(person).position().x, platform.position().x, 0.3f);
        }
        Pause();
    }
}

// Where the air has faded out the person floats: steering turns the figure and pushes nothing.
// In the air of the default world the same steering pushes it sideways as it falls.
TEST_F(RidersTest, AboveTheFadeHeightThePersonFloatsAndSteeringAddsNoForce) {
    struct Case {
        int environment;
        PersonState state;
        bool pushed;
    };
    for (Case c : {Case{kMoon, PersonState::ZeroG, false}, Case{0, PersonState::Falling, true}}) {
        SCOPED_TRACE(c.environment);
        world->ClearConfirmed();
        world->SetEnvironment(c.environment);
        app.RunFrames(2);
        const float y = Ground(0) + 30;
        ASSERT_LT(y + world->worldOffset.y, world->AtmosphereFadeOutStart + 1000);
        Person* person = Make<Person>(kPerson, {0, y, 0});
        ASSERT_TRUE(person);
        Play();
        Steer(person, {1, 0.5f});
        Steps(25);
        EXPECT_EQ(person->personState, c.state);
        Vector2 v = Body(person).velocity();
        if (c.pushed) {
            EXPECT_GT(v.x, 0.1f);
            EXPECT_LT(v.y, -1.f);  // falling, too
        } else {
            EXPECT_NEAR(v.magnitude(), 0, 1e-3f);
            EXPECT_NEAR(Body(person).position().y, y, 1e-3f);
            // The figure turns toward the steering: up-right, lying along it.
            EXPECT_NEAR(person->facingRoll, std::atan2(0.5f, 1.f) * 180 / 3.14159265f - 90, 0.1f);
            EXPECT_EQ(person->LiveState()[3].second, static_cast<double>(PersonState::ZeroG));
        }
        Pause();
    }
}

// Jump held: a jump on every landing once the pause between jumps has passed; a deployed
// parachute folds once the person stands still.
TEST_F(RidersTest, JumpHeldJumpsOnEveryLandingAndAParachuteFoldsAtRest) {
    const float y = Ground(0) + 40;
    Part* floor = Make<Part>(kLongMetalBeam, {0, y, 0});
    Get(floor, PartSettingNames::kFixedPosition)->Value = 1;
    Person* person = Make<Person>(kPerson, {0, y + 1.3f, 0});
    ASSERT_TRUE(person);
    Play();
    Get(person, RiderSettings::kJump)->Value = 1;
    int takeoffs = 0;
    float vy = 0;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        float now = Body(person).velocity().y;
        if (now > 10 && vy <= 10) ++takeoffs;
        vy = now;
    }
    EXPECT_GE(takeoffs, 2);
    Get(person, RiderSettings::kJump)->Value = 0;
    Get(person, RiderSettings::kParachute)->Value = 1;
    Steps(150);
    EXPECT_EQ(Get(person, RiderSettings::kParachute)->Value, 0) << "folded at rest";
    EXPECT_FALSE(person->parachuteDeployed);
}

// What a seat holds: one live rider, freed when the rider goes; a person is in one seat only.
TEST_F(RidersTest, ASeatHoldsOneLiveRiderAndGivesItUpWhenTheRiderGoes) {
    const float y = Ground(0) + 40;
    PlayerHolder* a = SeatAt(-4, y);
    PlayerHolder* b = SeatAt(4, y);
    Person* person = Make<Person>(kPerson, {0, y + 1, 0});
    ASSERT_TRUE(a && b && person);

    // Getting up from an empty seat changes nothing.
    a->GetUp();
    EXPECT_EQ(PersonId(a), 0);
    EXPECT_FALSE(a->Occupied());

    Seat(a, person);
    EXPECT_TRUE(a->Occupied());
    EXPECT_TRUE(person->mounted);
    EXPECT_EQ(PersonId(a), person->partData->pid);
    // At the seat: its seat point on the seat's origin.
    EXPECT_NEAR(Body(person).position().x, -4, 1e-3f);
    EXPECT_NEAR(Body(person).position().y, y + 1.7f, 1e-3f);

    // Already seated: another seat does not take the person.
    Seat(b, person);
    EXPECT_FALSE(b->Occupied());
    EXPECT_EQ(PersonId(b), 0);
    EXPECT_EQ(person->seat.get(), a);

    // "Get Up": the setting says -1 and the person stands at the seat's exit.
    a->GetUp();
    EXPECT_FALSE(person->mounted);
    EXPECT_EQ(PersonId(a), -1);
    EXPECT_NEAR(Body(person).position().x, -4 + 1.3f, 1e-3f);

    // Erased while seated: the seat is free at the next step.
    Seat(b, person);
    ASSERT_TRUE(b->Occupied());
    person->DoDestroy();
    app.RunFrames(1);
    Steps(1);
    EXPECT_FALSE(b->Occupied());
    EXPECT_EQ(PersonId(b), -1);
}

// A project naming the rider seats it again when loaded, whichever record comes first; two seats
// naming one rider seat it once; a seat naming a part that is no person seats nobody.
TEST_F(RidersTest, LoadingSeatsTheNamedRiderOnce) {
    const float y = Ground(0) + 40;
    PlayerHolder* a = SeatAt(-4, y);
    PlayerHolder* b = SeatAt(4, y);
    Part* beam = Make<Part>(kLongMetalBeam, {0, y - 3, 0});
    Person* person = Make<Person>(kPerson, {0, y + 1, 0});
    ASSERT_TRUE(a && b && beam && person);
    Seat(a, person);
    const int pid = person->partData->pid;
    // A saved world whose second seat names the same rider.
    Pause();
    auto data = std::make_shared<WorldData>();
    for (Part* p : world->Parts()) {
        p->SaveState();
        data->partsData.push_back(p->partData->Copy());
    }
    for (auto& r : data->partsData)
        if (r->pid == b->partData->pid) r->GetSetting(RiderSettings::kPersonID)->IntValue = pid;
    // The person's record last: the seats read theirs before the person exists.
    std::stable_partition(data->partsData.begin(), data->partsData.end(),
                          [pid](const auto& r) { return r->pid != pid; });
    world->ClearConfirmed();
    app.RunFrames(2);
    world->LoadSave(data);
    app.RunFrames(1);
    Steps(2);
    int seated = 0, named = 0;
    Person* loaded = nullptr;
    for (Part* p : world->Parts()) {
        if (auto* v = dynamic_cast<Vehicle*>(p)) {
            seated += v->Occupied();
            named += PersonId(v) == pid;
        }
        if (auto* q = dynamic_cast<Person*>(p)) loaded = q;
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(seated, 1);
    EXPECT_EQ(named, 1) << "the seat that lost the rider no longer names it";
    EXPECT_TRUE(loaded->mounted);

    // A seat naming a beam: nobody sits.
    PlayerHolder* c = SeatAt(10, y);
    Part* other = Make<Part>(kLongMetalBeam, {10, y - 3, 0});
    auto record = c->partData->Copy();
    record->GetSetting(RiderSettings::kPersonID)->IntValue = other->partData->pid;
    c->RestoreFromData(record);
    Steps(2);
    EXPECT_FALSE(c->Occupied());
}

// The lift of the airplane is capped both ways, and a steep fast dive stays a dive: the lift
// that turns it never grows so large that a step overshoots and the next turns it back harder.
TEST_F(RidersTest, AirplaneLiftIsCappedBothWaysAndADiveStaysBounded) {
    struct Case {
        float alpha, speed, expected;
    };
    const Case cases[] = {
        {0.1f, 10, 0.1f * 2 * 3.14159265f * 100 * 0.025f * 30},  // within the caps
        {0.5f, 500, Airplane::kMaxLift},
        {-0.5f, 500, -Airplane::kMaxLift},
        {NAN, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Airplane::Lift(c.alpha, c.speed, 0.05f, Airplane::kMaxLift), c.expected, 0.5f)
            << c.alpha << " at " << c.speed;

    const float y = Ground(0) + 400;
    auto* plane = Make<Airplane>(kAirplane, {0, y, 0});
    ASSERT_TRUE(plane);
    Play();
    Rigidbody2D& body = Body(plane);
    // Nose down steeply, falling faster than it points.
    body.SetRotation(-60);
    body.SetVelocity({20, -120});
    Get(plane, RiderSettings::kControlSwitch)->Value = 1;
    float fastest = 0;
    for (int i = 0; i < 150 && body.position().y > y - 350; ++i) {
        Steps(1);
        ASSERT_TRUE(std::isfinite(body.velocity().magnitude()));
        fastest = std::max(fastest, body.velocity().magnitude());
        ASSERT_LE(std::abs(plane->lift), Airplane::kMaxLift);
    }
    EXPECT_LT(fastest, 250);
}

// A UFO switched on holds where it was against gravity; switched off and on again elsewhere it
// holds the new place.
TEST_F(RidersTest, AUFOHoldsWhereItWasSwitchedOn) {
    const float y = Ground(0) + 40;
    auto* ufo = Make<UFO>(kUFO, {0, y, 0});
    ASSERT_TRUE(ufo);
    Play();
    auto sw = Get(ufo, RiderSettings::kControlSwitch);
    sw->Value = 1;
    Vector2 start = Body(ufo).position();
    Steps(100);
    EXPECT_LT(Vector2::Distance(Body(ufo).position(), start), 0.3f);
    sw->Value = 0;
    Steps(30);
    EXPECT_LT(Body(ufo).position().y, start.y - 1);
    sw->Value = 1;
    Steps(1);
    Vector2 second = ufo->targetP;
    Steps(100);
    EXPECT_LT(second.y, start.y - 1);
    EXPECT_LT(Vector2::Distance(Body(ufo).position(), second), 0.5f);
}

// Both drive switches on: the motor stays engaged and winds down to a stop.
TEST_F(RidersTest, ADirtBikeWithBothSwitchesOnBrakesToAStop) {
    const float y = Ground(0) + 40;
    auto* bike = Make<DirtBike>(kDirtBike, {0, y, 0});
    ASSERT_TRUE(bike);
    ASSERT_EQ(bike->backWheelHinges.size(), 1u);
    Play();
    Get(bike, RiderSettings::kForwardControlSwitch)->Value = 1;
    Steps(50);
    const float driving = bike->rpm;
    EXPECT_LT(driving, -100) << "forward winds the motor up";
    Get(bike, RiderSettings::kReverseControlSwitch)->Value = 1;
    Steps(400);
    EXPECT_TRUE(bike->engaged);
    EXPECT_NEAR(bike->rpm, 0, std::abs(driving) * 0.05f);
    HingeJoint2D* back = bike->backWheelHinges[0].get();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->useMotor());
    EXPECT_NEAR(back->motor().motorSpeed, 0, std::abs(driving) * 0.05f);
}

}  // namespace
}  // namespace bw
