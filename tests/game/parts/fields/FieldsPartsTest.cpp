// The force-field parts: the magnet pulls metal and nothing else, a gravity beam gives what is in
// it its gravity until it leaves, an attraction beam holds bodies weightless and draws them in,
// a hover pad floats at the height its lift meets its weight (and only shows its glow while
// editing), a hover point holds and moves its place, and a conveyor carries what lies on it at
// one unit per second.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <string>

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/fields/AttractionBeam.h"
#include "game/parts/fields/ConveyorBelt.h"
#include "game/parts/fields/ElectroMagnet.h"
#include "game/parts/fields/GravityBeam.h"
#include "game/parts/fields/HoverPad.h"
#include "game/parts/fields/HoverPoint.h"
#include "game/records/SerializableVector2.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

// Places field parts high in the air, writes their settings by name, advances the physics in fixed
// steps and compares body motion and reported state with worked-out numbers. Most tests take one
// path: Make or CreatePart places the parts, On and Fix set them up, Play starts the simulation,
// Steps advances it, and Body and State read the result. Steps taken before Play run in the
// editing state, which the beams use to grow and the hover pad uses to show its glow. The pure
// formulas for magnet pull and pad lift are checked directly from tables, without placing parts.
// The hover car test goes through a Lua script instead and reads its results from Lua globals.
constexpr int kMagnet = 61, kGravityBeam = 62, kAttractionBeam = 63, kHoverPad = 64,
              kHoverPoint = 65, kConveyor = 66;
// These numbers go to CreatePart as the kind of part. The hover car script writes 1 and 64 as
// plain numbers, so a change to the wooden beam or the hover pad has to be made there too.
constexpr int kMetalBeam = 0, kWoodenBeam = 1, kRubberBall = 13, kCrate = 14, kMetalBall = 17;
// High enough to be clear of the ground and its lakes, low enough for full gravity and air.
constexpr float kAir = 120;

// Adds setting shortcuts and a state reader to the inherited fixture, which supplies app, world,
// Make, Get, Body, Play and Steps.
class FieldsPartsTest : public test::PropulsionFixture {
protected:
    // With its defaults this switches a part on; passing 0 as v switches it off. The name argument
    // serves parts whose switches are called otherwise, such as the belt's left and right ones.
    static void On(Part* p, const char* name = "Control Switch", float v = 1) {
        Get(p, name)->Value = v;
    }
    /// The world's water stands at `level` everywhere: a flat surface to hover over.
    void WaterAt(float level) {
        // Environment 0 is copied by value and the changed copy appended, so the original entry
        // keeps its water level. With one environment in the list, the copy becomes index 1, and
        // that index is then selected.
        EnvironmentData e = world->environmentDatas.at(0);
        e.waterLevel = level;
        world->environmentDatas.push_back(e);
        world->SetEnvironment(static_cast<int>(world->environmentDatas.size()) - 1);
        // The new level gets two frames to take effect before the caller places a part by it.
        app.RunFrames(2);
    }
    // Holds an emitter still in play. Without it the beam or belt would move too, and the crate's
    // motion could not be measured against a known place.
    static void Fix(Part* p) {
        Get(p, "Fixed Position")->Value = 1;
        Get(p, "Fixed Rotation")->Value = 1;
    }
    // The sign is turned, so downward gravity gives a positive number. Mass times this is a
    // weight, and a falling body's speed needs the minus put back.
    float Gravity() const { return -Physics2D::Of(*app.scene).gravity().y; }
    // Looks a value up by name among the part's live state. A name that is not there fails the
    // test and yields 0, so a misspelled name cannot pass where 0 is expected.
    static double State(Part* p, const std::string& name) {
        for (auto& [k, v] : p->LiveState())
            if (k == name) return v;
        // ADD_FAILURE is used because the fatal googletest macros return without a value and do
        // not compile in a function that returns double.
        ADD_FAILURE() << "no state " << name;
        return 0;
    }
};

// The rows follow mass * power / (fall-off * distance), directed against the offset. In the first,
// 3 * 10 / (1 * 2) = 15 pulls a body on the right to the left, hence -15; at distance 4 the same
// product gives 7.5.
TEST_F(FieldsPartsTest, TheMagnetsPullIsTowardItByMassOverDistanceAndNeverEndless) {
    struct Case {
        Vector3 offset;
        float mass, power, fallOff;
        Vector3 pull;
    } cases[] = {
        {{2, 0, 0}, 3, 10, 1, {-15, 0, 0}},
        {{0, -4, 0}, 3, 10, 1, {0, 7.5f, 0}},  // twice as far: half the pull
        {{0, 2, 0}, 3, 10, 2, {0, -7.5f, 0}},  // twice the fall-off: half the pull
        {{0, 0, 0}, 3, 10, 1, {}},             // at the centre: no direction
        {{2, 0, 0}, 3, 10, 0, {}},             // no fall-off: no divisor
        {{2, 0, 0}, 3, 0, 1, {}},
    };
    for (const Case& c : cases) {
        Vector3 f = ElectroMagnet::Pull(c.offset, c.mass, c.power, c.fallOff);
        EXPECT_NEAR(f.x, c.pull.x, 1e-4f) << c.offset.x << "," << c.offset.y << " fo " << c.fallOff;
        EXPECT_NEAR(f.y, c.pull.y, 1e-4f) << c.offset.x << "," << c.offset.y << " fo " << c.fallOff;
        // A zero offset and a zero fall-off would each put a zero under the division, so being
        // finite is checked for itself.
        EXPECT_TRUE(f.isFinite());
    }
}

// All six pairs run in one play session, side by side. Nothing is fixed, so magnet and body fall
// together and only the sideways speed tells whether there is a pull.
TEST_F(FieldsPartsTest, AMagnetPullsMetalAndIsPulledBackButIgnoresWoodAndRubber) {
    struct Case {
        int kind;
        bool on, pulled;
    } cases[] = {
        {kMetalBeam, true, true},
        {kMetalBall, true, true},
        {kWoodenBeam, true, false},
        {kCrate, true, false},
        {kRubberBall, true, false},
        {kMetalBeam, false, false},  // a magnet switched off pulls nothing
    };
    struct Placed {
        Part *magnet, *thing;
    };
    std::vector<Placed> placed;
    float x = 0;
    for (const Case& c : cases) {
        auto* m = Make<ElectroMagnet>(kMagnet, {x, kAir, 0});
        Part* t = world->CreatePart(c.kind, {x + 3.5f, kAir, 0});
        ASSERT_TRUE(m && t);
        // The last row skips this call, so it relies on a fresh magnet's switch being off.
        if (c.on) On(m);
        placed.push_back({m, t});
        // The next magnet stands 36.5 away from this row's body. The spacing matters because the
        // rows without a pull allow only 0.001 of sideways speed.
        x += 40;
    }
    Play();
    Steps(10);  // before the pulled ones reach their magnets
    for (size_t i = 0; i < placed.size(); ++i) {
        const Case& c = cases[i];
        // Positive x points from the magnet to its body, so attraction shows as a negative speed
        // here and a positive one for the magnet.
        float thingVx = Body(placed[i].thing).velocity().x;
        float magnetVx = Body(placed[i].magnet).velocity().x;
        SCOPED_TRACE("case " + std::to_string(i));
        if (c.pulled) {
            EXPECT_LT(thingVx, -0.2f) << "drawn toward the magnet";
            EXPECT_GT(magnetVx, 0.05f) << "and the magnet toward it";
            // Equal and opposite: the momenta cancel.
            EXPECT_NEAR(
                thingVx * Body(placed[i].thing).mass() + magnetVx * Body(placed[i].magnet).mass(),
                0, 0.05f);
            EXPECT_EQ(State(placed[i].magnet, "pulled"), 1);
        } else {
            EXPECT_NEAR(thingVx, 0, 1e-3f);
            EXPECT_NEAR(magnetVx, 0, 1e-3f);
            EXPECT_EQ(State(placed[i].magnet, "pulled"), 0);
        }
    }
}

// Four crates hang in four beams whose gravity settings are -1, 0, 1 and -2, and the change in
// fall speed is compared with gravity times the setting times the elapsed time.
TEST_F(FieldsPartsTest, ABodyInAGravityBeamFallsWithTheBeamsGravity) {
    struct Case {
        float gravity;
    } cases[] = {{-1}, {0}, {1}, {-2}};
    std::vector<Part*> crates;
    float x = 0;
    for (const Case& c : cases) {
        auto* beam = Make<GravityBeam>(kGravityBeam, {x, kAir, 0});
        ASSERT_TRUE(beam);
        Fix(beam);
        On(beam);
        // The crate starts 4 up a column of 20, which leaves the crates that rise at -1 and -2
        // room to stay inside while they are measured.
        Get(beam, "Beam Length")->Value = 20;
        Get(beam, "Gravity")->Value = c.gravity;
        crates.push_back(world->CreatePart(kCrate, {x, kAir + 4, 0}));
        x += 40;
    }
    Steps(20);  // editing, the beams grow out to their length
    Play();
    // The starting speeds are read only after these steps, so whatever happens as play begins
    // stays out of the measurement.
    Steps(5);
    std::vector<float> v0;
    for (Part* c : crates) v0.push_back(Body(c).velocity().y);
    // The elapsed time comes from the scene's own fixed clock, so the expected speeds do not
    // depend on an assumed step length.
    double t0 = app.scene->time.fixedTime;
    Steps(25);
    double t = app.scene->time.fixedTime - t0;
    for (size_t i = 0; i < crates.size(); ++i) {
        SCOPED_TRACE("gravity " + std::to_string(cases[i].gravity));
        Rigidbody2D& b = Body(crates[i]);
        EXPECT_FLOAT_EQ(b.gravityScale(), cases[i].gravity);
        // In the row with gravity 1 the scale equals that of a free body, so this flag is what
        // shows that the beam holds the crate.
        EXPECT_TRUE(crates[i]->gravityOverride);
        // The air's drag still slows it a little.
        EXPECT_NEAR(b.velocity().y - v0[i], -Gravity() * cases[i].gravity * t,
                    0.02 + 0.05 * std::fabs(cases[i].gravity) * Gravity() * t);
    }
}

// The crate bobs at the open end of a beam 5 long: lifted inside it, falling outside it. The
// second half switches the beam off and checks that nothing of its hold remains.
TEST_F(FieldsPartsTest, AGravityBeamLiftsABodyThatFallsAgainWhenItLeavesTheBeam) {
    auto* beam = Make<GravityBeam>(kGravityBeam, {0, kAir, 0});
    ASSERT_TRUE(beam);
    Fix(beam);
    On(beam);
    Get(beam, "Beam Length")->Value = 5;
    Get(beam, "Gravity")->Value = -1;
    Part* crate = world->CreatePart(kCrate, {0, kAir + 2, 0});
    Steps(20);
    Play();
    Steps(25);
    Rigidbody2D& b = Body(crate);
    EXPECT_GT(b.velocity().y, 2) << "rising";
    EXPECT_EQ(State(beam, "inside"), 1);
    // It rises out of the top of the column, then falls back toward it: it never flies off.
    float highest = 0;
    bool fellOutside = false;
    // The fall outside the beam is a passing state, so it is looked for after each single step;
    // one look at the end could find the crate back inside.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        highest = std::max(highest, b.position().y);
        // All three conditions must hold in the same step: normal scale, no override and downward
        // motion. A crate still rising after it has left the beam does not count yet.
        if (b.gravityScale() == 1 && !crate->gravityOverride && b.velocity().y < 0)
            fellOutside = true;
    }
    EXPECT_TRUE(fellOutside) << "out of the beam it falls with gravity 1";
    // The beam ends 5 above the emitter, so passing 5.2 shows that the crate's centre really got
    // beyond it.
    EXPECT_GT(highest, kAir + 5.2f);
    EXPECT_LT(highest, kAir + 12) << "and back into the beam";
    // Switched off, the beam shrinks away and lets it fall for good, back onto the emitter.
    On(beam, "Control Switch", 0);
    // This has to cover both the shrinking of the beam and the crate's whole fall until it lies
    // still, since the next lines compare its resting height.
    Steps(150);
    EXPECT_EQ(b.gravityScale(), 1);
    EXPECT_FALSE(crate->gravityOverride);
    EXPECT_NEAR(b.position().y, kAir + 0.2f + 0.5f, 0.05f);
    EXPECT_EQ(State(beam, "beam"), 0);
    EXPECT_EQ(State(beam, "inside"), 0);
}

// Width is applied as the part's x scale, so the test covers two effects of it: a wider area that
// catches bodies, and a switch that must not be stretched along.
TEST_F(FieldsPartsTest, AWiderGravityBeamHoldsWhatIsBesideItsMiddleAndItsSwitchKeepsItsSize) {
    auto* beam = Make<GravityBeam>(kGravityBeam, {0, kAir, 0});
    ASSERT_TRUE(beam && beam->powerSwitch);
    Fix(beam);
    On(beam);
    Get(beam, "Gravity")->Value = 0;
    Get(beam, "Beam Width")->Value = 3;  // as the settings panel sets it
    // A beam 3 wide reaches 1.5 to each side of its middle, so a crate centred 1.2 off it is
    // inside.
    Part* crate = world->CreatePart(kCrate, {1.2f, kAir + 2, 0});
    Steps(20);
    EXPECT_FLOAT_EQ(beam->transform().localScale().x, 3);
    // lossyScale is the scale in the world with the parents' scales included, so a switch
    // stretched along with the beam would read 3 in x here.
    Vector3 s = beam->powerSwitch->object()->transform.lossyScale();
    EXPECT_NEAR(s.x, 1, 1e-4f);
    EXPECT_NEAR(s.y, 1, 1e-4f);
    Play();
    Steps(5);  // the areas meet the bodies again as play starts
    // The crate may have picked up speed before the beam took hold, so floating is judged as
    // keeping this speed, not as standing still.
    float v0 = Body(crate).velocity().y;
    Steps(25);
    EXPECT_EQ(Body(crate).gravityScale(), 0) << "1.2 off the middle, inside a beam 3 wide";
    EXPECT_NEAR(Body(crate).velocity().y, v0, 0.02f) << "it floats";
}

// Gravity scale and override are stored on the crate, not on the beam, so erasing the beam has to
// put them back; otherwise the crate would float on with no beam around it.
TEST_F(FieldsPartsTest, AnErasedGravityBeamLetsGoOfWhatItHeld) {
    auto* beam = Make<GravityBeam>(kGravityBeam, {0, kAir, 0});
    Fix(beam);
    On(beam);
    Get(beam, "Gravity")->Value = 0;
    Part* crate = world->CreatePart(kCrate, {0, kAir + 2, 0});
    Steps(20);
    Play();
    Steps(5);
    // A fatal check, because the release below proves nothing unless the crate was held first.
    ASSERT_EQ(Body(crate).gravityScale(), 0);
    beam->DoDestroy();
    Steps(30);
    EXPECT_EQ(Body(crate).gravityScale(), 1);
    EXPECT_FALSE(crate->gravityOverride);
    EXPECT_LT(Body(crate).velocity().y, -2) << "it falls";
}

// Two things are checked while the beam is on, no weight and a slow approach, and then that
// switching it off gives the crate its normal gravity back.
TEST_F(FieldsPartsTest, AnAttractionBeamHoldsABodyWeightlessAndDrawsItInUntilSwitchedOff) {
    auto* beam = Make<AttractionBeam>(kAttractionBeam, {0, kAir, 0});
    ASSERT_TRUE(beam);
    Fix(beam);
    On(beam);
    Get(beam, "Force")->Value = 20;
    Part* crate = world->CreatePart(kCrate, {0, kAir + 4, 0});
    Steps(20);
    Play();
    Steps(50);
    Rigidbody2D& b = Body(crate);
    EXPECT_EQ(b.gravityScale(), 0);
    // Compared with the effector's own constant, so retuning the drag does not break the test.
    EXPECT_EQ(b.drag(), AttractionBeamEffector::kHeldDrag);
    EXPECT_TRUE(crate->gravityOverride);
    // After 50 steps the crate has to be between 122.5 and 124: it has moved, but the drag kept it
    // from rushing to the emitter.
    float y = b.position().y;
    EXPECT_LT(y, kAir + 4) << "drawn down toward the emitter";
    EXPECT_GT(y, kAir + 4 - 1.5f) << "slowly, heavily damped";
    On(beam, "Control Switch", 0);
    Steps(20);
    EXPECT_EQ(b.gravityScale(), 1);
    EXPECT_FALSE(crate->gravityOverride);
    EXPECT_LT(b.velocity().y, -2) << "free, it falls";
}

// The lift is force * (1 - height / distance), kept between 0 and 1000. At 1.5 of 3 a force of 100
// gives 50, and at 4 of 3 the negative result becomes 0. With a distance of -2 the bare formula
// would give 125 at height 0.5, so distances of zero or less are expected to give no lift at all.
TEST_F(FieldsPartsTest, AHoverPadsLiftFallsFromItsForceToNothingAtItsDistance) {
    struct Case {
        float dist, force, distance, lift;
    } cases[] = {
        {0, 100, 3, 100},   {1.5f, 100, 3, 50}, {3, 100, 3, 0},
        {4, 100, 3, 0},     {0, 5000, 3, 1000},  // capped
        {0, 100, 0, 0},                          // no distance: no lift, no division by it
        {0.5f, 100, -2, 0},
    };
    for (const Case& c : cases) {
        float f = HoverPad::Lift(c.dist, c.force, c.distance);
        EXPECT_NEAR(f, c.lift, 1e-4f) << c.dist << " of " << c.distance;
        EXPECT_TRUE(std::isfinite(f));
    }
}

// The pad is left to settle and its height compared with the one where lift and weight are equal.
TEST_F(FieldsPartsTest, AHoverPadFloatsWhereItsLiftMeetsItsWeight) {
    WaterAt(kAir);
    auto* pad = Make<HoverPad>(kHoverPad, {0, kAir + 1, 0});
    ASSERT_TRUE(pad);
    On(pad);
    Play();
    // The pad starts off its balance height, so it gets 300 steps for its up and down motion to
    // die out before speed and height are compared.
    Steps(300);
    float F = Get(pad, "Hover Force")->Value, D = Get(pad, "Hover Distance")->Value;
    // Solves F * (1 - h / D) = weight for h. With a distance of 3 and a weight of a tenth of the
    // force, the pad would float at 2.7.
    float expected = D * (1 - Body(pad).mass() * Gravity() / F);
    EXPECT_NEAR(State(pad, "height"), expected, 0.15f);
    EXPECT_NEAR(Body(pad).velocity().y, 0, 0.05f);
    EXPECT_EQ(State(pad, "hovering"), 1);
    EXPECT_NEAR(State(pad, "lift"), Body(pad).mass() * Gravity(), 0.5f);
    // Switched off it drops into the water.
    On(pad, "Control Switch", 0);
    Steps(60);
    EXPECT_LT(Body(pad).position().y, kAir);
    EXPECT_EQ(State(pad, "lift"), 0);
    EXPECT_EQ(State(pad, "hovering"), 0);
}

// Play is never called here, so these steps run in the editing state, where the pad reports that
// it would hover but applies no force.
TEST_F(FieldsPartsTest, WhileEditingAHoverPadShowsItsGlowButNeitherLiftsNorTurnsIt) {
    WaterAt(kAir);
    float gh = kAir;
    auto* pad = Make<HoverPad>(kHoverPad, {0, gh + 1.5f, 0});
    ASSERT_TRUE(pad);
    // The pad is tilted on purpose: a pad that righted itself would lose the 25 degrees, while a
    // level one would show nothing.
    Body(pad).SetRotation(25);
    Steps(2);
    On(pad);
    Steps(20);
    EXPECT_EQ(State(pad, "hovering"), 1) << "it shows where it would hover";
    EXPECT_NEAR(Body(pad).rotation(), 25, 1e-3f);
    EXPECT_NEAR(Body(pad).position().y, gh + 1.5f, 1e-3f);
    EXPECT_EQ(State(pad, "lift"), 0);
    ASSERT_TRUE(pad->beamMeshRenderer);
    EXPECT_TRUE(pad->beamMeshRenderer->object()->activeSelf());
}

// The beam without a pad is the control. Both lie on the same water, so the difference in depth
// comes from the pad's push on what is under it.
TEST_F(FieldsPartsTest, AHoverPadOverAPartPushesItDown) {
    // A wooden beam floating on the world's water sinks deeper under a hovering pad.
    WaterAt(kAir);
    Part* alone = world->CreatePart(kWoodenBeam, {0, kAir, 0});
    Part* under = world->CreatePart(kWoodenBeam, {40, kAir, 0});
    auto* pad = Make<HoverPad>(kHoverPad, {40, kAir + 1.5f, 0});
    ASSERT_TRUE(alone && under && pad);
    On(pad);
    Play();
    Steps(250);
    EXPECT_GE(State(pad, "hovering"), 1);
    EXPECT_GT(State(pad, "lift"), 5);
    EXPECT_LT(Body(under).position().y, Body(alone).position().y - 0.02f)
        << "the pad presses the beam under it deeper into the water";
}

// Follows the held point through its life: taken when the switch goes on, given up when it goes
// off, taken anew at the next switching on, and then moved by the two-axis control.
TEST_F(FieldsPartsTest, AHoverPointHoldsWhereItWasSwitchedOnAndMovesByItsControl) {
    auto* p = Make<HoverPoint>(kHoverPoint, {0, kAir, 0});
    ASSERT_TRUE(p);
    On(p);
    Play();
    Steps(100);
    EXPECT_NEAR(Body(p).position().y, kAir, 0.1f) << "it holds its place";
    EXPECT_EQ(State(p, "holding"), 1);
    // Off, it falls; on again, it holds the new place.
    On(p, "Control Switch", 0);
    Steps(30);
    EXPECT_EQ(State(p, "holding"), 0);
    float dropped = Body(p).position().y;
    // The drop must exceed 1, or holding the new place could not be told from returning to the old
    // one.
    EXPECT_LT(dropped, kAir - 1);
    On(p);
    Steps(100);
    // The pad of 0.5 allows for the fall: the point is still dropping when it is switched on, so
    // the new target can lie a little off the height read before.
    EXPECT_NEAR(State(p, "target_y"), dropped, 0.5f);
    EXPECT_NEAR(Body(p).position().y, State(p, "target_y"), 0.15f);
    // Full deflection to the right moves the held point by the move speed each step.
    float speed = Get(p, "Move Speed")->Value;
    auto move = Get(p, "Move Control");
    // The control's value is replaced by a new vector object. It stays in force until the next
    // assignment, so the target moves on in each step until the control is put back to zero.
    move->Value2D = std::make_shared<SerializableVector2>(1.f, 0.f);
    double x0 = State(p, "target_x");
    Steps(50);
    // The tolerance of one and a half steps' travel lets the first move come one step early or
    // late.
    EXPECT_NEAR(State(p, "target_x") - x0, 50 * speed, speed * 1.5);
    move->Value2D = std::make_shared<SerializableVector2>(0.f, 0.f);
    // The body trails its moving target, so it gets time to catch up before the two are compared.
    Steps(100);
    EXPECT_NEAR(Body(p).position().x, State(p, "target_x"), 0.15f);
}

// Speed is measured as distance over time on five belts in one session. Each belt is fixed, so the
// ball's movement is not mixed with the belt's own.
TEST_F(FieldsPartsTest, AConveyorCarriesABallAlongAtItsSpeed) {
    struct Case {
        bool left, right;
        float length, speed;
    } cases[] = {
        {false, true, 4, 1},  {true, false, 4, -1},
        {true, true, 4, 0},    // both ways at once: it stands still
        {false, true, 12, 1},  // whatever its length
        {false, false, 4, 0},
    };
    struct Placed {
        ConveyorBelt* belt;
        Part* ball;
    };
    std::vector<Placed> placed;
    float x = 0;
    for (const Case& c : cases) {
        auto* belt = Make<ConveyorBelt>(kConveyor, {x, kAir, 0});
        ASSERT_TRUE(belt);
        Fix(belt);
        Get(belt, "Belt Length")->Value = c.length;
        // The belt takes its new length in a step, and only then is the ball put over it.
        Steps(1);
        Part* ball = world->CreatePart(kMetalBall, {x, kAir + 0.9f, 0});
        ASSERT_TRUE(ball);
        placed.push_back({belt, ball});
        x += 40;
    }
    Play();
    Steps(50);  // the balls settle on the belts
    for (size_t i = 0; i < placed.size(); ++i) {
        On(placed[i].belt, "Control Switch Left", cases[i].left ? 1.f : 0.f);
        On(placed[i].belt, "Control Switch Right", cases[i].right ? 1.f : 0.f);
    }
    // The switches get two steps to act before the starting places are read, so the standing start
    // weighs little in the average.
    Steps(2);
    std::vector<float> x0;
    for (auto& p : placed) x0.push_back(Body(p.ball).position().x);
    double t0 = app.scene->time.fixedTime;
    Steps(50);
    double t = app.scene->time.fixedTime - t0;
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // An average over the whole stretch, which is steadier than the ball's speed at one
        // moment.
        float v = static_cast<float>((Body(placed[i].ball).position().x - x0[i]) / t);
        EXPECT_NEAR(v, cases[i].speed, 0.08f);
        // The reported speed is exact, since it is the belt's own setting of motion; only the
        // ball's measured speed needs a tolerance.
        EXPECT_EQ(State(placed[i].belt, "speed"), cases[i].speed);
        EXPECT_EQ(State(placed[i].belt, "loaded"), 1) << "its antenna says something lies on it";
    }
}

// The crate vanishes while it is still lying on the belt. The count has to drop all the same, or
// the antenna would go on signalling a load that is gone.
TEST_F(FieldsPartsTest, ABodyDestroyedOnTheBeltLeavesItAndTheAntennaTurnsOff) {
    auto* belt = Make<ConveyorBelt>(kConveyor, {0, kAir, 0});
    ASSERT_TRUE(belt);
    Fix(belt);
    On(belt, "Control Switch Right");
    Part* crate = world->CreatePart(kCrate, {0, kAir + 0.9f, 0});
    Play();
    Steps(30);
    // Both checks are fatal, because a belt that never noticed the crate would pass the checks
    // after the destruction.
    ASSERT_EQ(State(belt, "bodies"), 1);
    ASSERT_TRUE(belt->antenna && belt->antenna->sendOn);
    crate->DoDestroy();
    Steps(3);
    EXPECT_EQ(State(belt, "bodies"), 0);
    EXPECT_FALSE(belt->antenna->sendOn);
}

// A hover car: a wooden beam riding on two pads screwed under its ends, switched on by taps on
// their buttons, hovers over the water at the height where the pads' lift meets its weight.
TEST_F(FieldsPartsTest, AHoverCarHoversOverWaterAtItsDistance) {
    // The search walks outward from 0 in half units to both sides, up to 2000, and takes the first
    // x whose ground lies 6 below the water there and 6 to either side. The screws are tapped at y
    // + 0.125, between the pad centres at y and the beam centre at y + 0.35. Variables written
    // without local are globals, and that is how low, high, hovering, height and vy reach the
    // checks after the script.
    Status s = game.Run(R"(
        -- The nearest stretch of open water: ground well below the water line.
        local level = terrain().waterLevel
        wx = nil
        for i = 0, 4000 do
            for _, x in ipairs({i * 0.5, -i * 0.5}) do
                if not wx and ground_height(x) < level - 6 and ground_height(x + 6) < level - 6
                   and ground_height(x - 6) < level - 6 then wx = x end
            end
        end
        assert(wx, "no open water near the start")
        water = level
        camera{x = wx, y = water + 2, zoom = 8}
        frames(2)
        local y = water + 1.6
        car = add_part(1, wx, y + 0.35)
        a = add_part(64, wx - 1.4, y)
        b = add_part(64, wx + 1.4, y)
        frames(2)
        tool("joint", "screw")
        tap(wx - 1.4, y + 0.125)
        tap(wx + 1.4, y + 0.125)
        tool("move")
        assert(#joints() == 2, "both pads screwed on: " .. #joints())
        tap(wx - 1.4, y)   -- each pad's button
        tap(wx + 1.4, y)
        assert(part(a).settings["Control Switch"] == 1 and part(b).settings["Control Switch"] == 1,
               "both pads on")
        play()
        frames(300)
        low, high = math.huge, -math.huge
        for i = 1, 120 do
            frames(1)
            local h = part(a).bodies[1].y - water
            low, high = math.min(low, h), math.max(high, h)
        end
        hovering = part_state(a).hovering
        height = part_state(a).height
        vy = part(car).bodies[1].vy
    )");
    // A failed assert inside the script ends it and arrives here as the error text, so nothing
    // below runs on half-set globals.
    ASSERT_TRUE(s) << s.error;
    lua_State* L = app.lua.L();
    // Reads one global the script left behind and pops it again, which keeps the Lua stack level.
    // Names must match the script exactly, since lua_tonumber turns a missing value into 0.
    auto num = [&](const char* g) {
        lua_getglobal(L, g);
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    };
    float D = 3;  // the pads' own hover distance
    EXPECT_GE(num("hovering"), 1);
    EXPECT_GT(num("low"), 0.3) << "above the water";
    EXPECT_LT(num("high"), D) << "within its hover distance";
    // low and high span 120 frames after 300 frames of settling, so this limits the bobbing of the
    // car, not its height.
    EXPECT_LT(num("high") - num("low"), 0.1) << "steadily";
    EXPECT_NEAR(num("height"), num("low"), 0.2);
    EXPECT_NEAR(num("vy"), 0, 0.05);
}

}  // namespace
}  // namespace bw
