// Whole machines built through the editor's verbs as a player builds them and driven through
// their switches: a car whose engine drives its rear wheel climbs a slope, a two-stage rocket
// passes 200 units up and drops its spent stage, balloons lift a crate.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <string>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Machines are put together by Lua scripts that add parts, set them up and tap or drag as the
// pointer would, and the results are checked partly in the scripts and partly in C++. Script
// variables not marked local stay in the Lua state, so later scripts and C++ can read the part ids
// and positions an earlier one left there. Joints and switches are set before play(), since the
// measurements start from a finished machine. For the plane, TrimFor works out the balanced wing
// angle and speed first, and the flight then has to hold them.
class MachinesTest : public ::testing::Test {
protected:
    // The game member is already built when this body runs, so stored settings are cleared after
    // its construction but before the two frames run here.
    MachinesTest() {
        Log::SetQuiet(true);
        Settings::DeleteAll();
        game.Frames(2);
    }
    ~MachinesTest() override { Settings::DeleteAll(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        // A fatal assertion returns from Run only. The test is marked failed but its body goes on,
        // so pointers looked up from a script's globals need their own ASSERT before use.
        ASSERT_TRUE(s) << s.error;
    }
    // A global that was never set reads as 0 and raises no error. The pop leaves the Lua stack as
    // it was found.
    int Number(const char* global) {
        lua_getglobal(game.app.lua.L(), global);
        int v = static_cast<int>(lua_tointeger(game.app.lua.L(), -1));
        lua_pop(game.app.lua.L(), 1);
        return v;
    }
    Part* PartOf(const char* global) {
        return WorldController::instance->GetPartById(Number(global));
    }
    test::GameHarness game;
};

TEST_F(MachinesTest, ACarWhoseEngineDrivesItsRearWheelClimbsASlope) {
    ASSERT_TRUE(ClickController::instance);
    Run(R"(
        sky = ground_height(0) + 40
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        slope = add_part(4, 3.5, sky - 3.5)   -- a long metal beam as the ramp
        set_setting(slope, "Fixed Position", 1)
        set_setting(slope, "Fixed Rotation", 1)
        frames(2)
    )");
    Part* slope = PartOf("slope");
    ASSERT_TRUE(slope);
    // The ramp is turned before the car is added, so the wheels start clear of it. With tan 10° =
    // 0.1763 and the beam turning about x = 3.5, its centre line under the rear wheel at x = -0.3
    // is 3.8 × 0.1763 = 0.67 lower than its middle.
    slope->partBodies[0]->SetRotation(10);  // rising to the right
    // Wheel joints let the two wheels turn, while the screw holds the engine to the beam. The move
    // tool must be back before the belt is dragged, or the press would go to the joint tool. The
    // first 60 frames let the car drop and settle; the next 60 are the measured stretch.
    Run(R"(
        y = sky - 1.5
        car = add_part(0, 1.5, y)
        rear = add_part(19, -0.3, y)
        front = add_part(19, 3.3, y)
        engine = add_part(27, 1.5, y + 0.5)
        frames(2)
        tool("joint", "wheel")
        tap(-0.3, y)
        tap(3.3, y)
        tool("joint", "screw")
        tap(1.5, y + 0.15)
        tool("move")
        -- The belt: from the engine's pulley hub to the rear wheel, below the beam.
        press_at(2.5, y + 0.5) frames(2)
        drag_to(0.5, y - 0.4) frames(2)
        drag_to(-0.3, y - 0.5) frames(2)
        release_at(-0.3, y - 0.5) frames(2)
        assert(part_state(engine).driven == rear, "belted to the rear wheel: " .. part_state(engine).driven)
        set_setting(engine, "Engine Power", 300)
        tap(1.5 - 0.42, y + 0.4)   -- its forward switch
        assert(part(engine).settings["Forward Control Switch"] == 1, "the switch is on")
        play()
        frames(60)
        x0, y0 = part(car).bodies[1].x, part(car).bodies[1].y
        frames(60)
        x1, y1 = part(car).bodies[1].x, part(car).bodies[1].y
        local s = part_state(engine)
        assert(s.belt == 1 and s.torque < 0, "driving clockwise")
    )");
    lua_State* L = game.app.lua.L();
    // Positions need their fraction, which Number would lose by returning an int.
    auto num = [&](const char* g) {
        lua_getglobal(L, g);
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    };
    double dx = num("x1") - num("x0"), dy = num("y1") - num("y0");
    EXPECT_GT(dx, 1.5) << "it drives up the slope to the right";
    // 0.1763 is the tangent of 10°, so a car that moved 2 to the right must have risen about 0.35.
    // Tying the rise to the distance rejects a car that slides, hops or falls off.
    EXPECT_NEAR(dy, dx * 0.1763, 0.1) << "and climbs it, on the 10° ramp";
}

TEST_F(MachinesTest, ATwoStageRocketPassesTwoHundredUnitsAndDropsItsSpentStage) {
    // At 60 frames a second the lower stage, burning 4 seconds, is still joined at second 3 and
    // has been spent for 3 seconds at the end, while the upper one with 8 seconds still burns.
    // Only the lower stage is told to kill its joints. The screw goes in at 1.95, halfway between
    // the centres at 1.2 and 2.7, where the stages meet.
    Run(R"(
        ground = ground_height(0)
        camera{x = 0, y = ground + 3, zoom = 8}
        frames(2)
        lower = add_part(30, 0, ground + 1.2)
        upper = add_part(30, 0, ground + 2.7)
        frames(2)
        set_setting(lower, "Burn Time", 4)
        set_setting(lower, "Kill Joints On Empty", 1)
        set_setting(upper, "Burn Time", 8)
        tool("joint", "screw")
        tap(0, ground + 1.95)
        tool("move")
        assert(#joints() == 1, "the stages are screwed together")
        tap(0, ground + 1.2 + 0.51)   -- each stage's switch
        tap(0, ground + 2.7 + 0.51)
        assert(part_state(lower).ignited == 1 and part_state(upper).ignited == 1, "both lit")
        play()
        highest = 0
        for i = 1, 60 * 7 do
            frames(1)
            local u = part(upper)
            if u then highest = math.max(highest, u.bodies[1].y - ground) end
            if i == 60 * 3 then
                assert(part_state(lower).deployed == 0, "still joined while burning")
            end
        end
        local l = part_state(lower)
        assert(l.spent == 1 and l.deployed == 1 and l.signal == 1, "the spent stage let go")
        assert(#part(lower).bodies == 1)
        gap = part(upper).bodies[1].y - part(lower).bodies[1].y
    )");
    lua_State* L = game.app.lua.L();
    lua_getglobal(L, "highest");
    double highest = lua_tonumber(L, -1);
    lua_getglobal(L, "gap");
    double gap = lua_tonumber(L, -1);
    lua_pop(L, 2);
    EXPECT_GT(highest, 200);
    EXPECT_GT(gap, 20) << "the upper stage flies on, the spent one falls behind";
    // The spent stage must still exist as a part, and its own joint list must be empty, which the
    // script's deployed flag alone would not show.
    Part* lower = PartOf("lower");
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->connectedJoints.empty());
}

TEST_F(MachinesTest, BalloonsLiftACrate) {
    // Each tap lands between the crate's centre and one balloon's centre, 0.3 to its own side. The
    // count of two joints shows that neither tap missed. The starting height is read before
    // play(), and 180 frames are 3 seconds.
    Run(R"(
        sky = ground_height(0) + 20
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        crate = add_part(14, 0, sky)
        a = add_part(34, -0.3, sky + 0.8)
        b = add_part(34, 0.3, sky + 0.8)
        frames(2)
        tool("joint", "screw")
        tap(-0.3, sky + 0.42)
        tap(0.3, sky + 0.42)
        tool("move")
        assert(#joints() == 2)
        y0 = part(crate).bodies[1].y
        play()
        frames(180)
        y1 = part(crate).bodies[1].y
        assert(part_state(a).lift > 0)
    )");
    lua_State* L = game.app.lua.L();
    lua_getglobal(L, "y0");
    double y0 = lua_tonumber(L, -1);
    lua_getglobal(L, "y1");
    double y1 = lua_tonumber(L, -1);
    lua_pop(L, 2);
    EXPECT_GT(y1 - y0, 3) << "the crate rises with its balloons";
}

// Lift α × 2π × (drag / 2) × v² × 15 of a wing at size 1, and the wing angle and speed at which a
// plane of mass `m` whose propeller pulls `pull` flies level: the pull meets the air's drag on
// every body (drag × m × v) and the lift's backward lean, the lift's upward part meets the weight.
struct Trim {
    // Radians, and units per second.
    float alpha, speed;
};
// Angle and speed depend on each other, so they are found by repetition, starting from the speed
// drag alone would allow. With m = 2, pull = 10, g = 10 and drag = 0.05, speed starts at 100, the
// angle becomes about 0.00085, and the speed drops to about 99.83. Mass and drag are divisors and
// must not be 0. Nothing checks that the rounds settle, so the caller tests the speed.
Trim TrimFor(float m, float pull, float g, float drag) {
    const float k = 2 * 3.14159265f * drag * 0.5f * 15;
    Trim t{0.02f, pull / (drag * m)};
    for (int i = 0; i < 50; ++i) {
        // Only the lift's upright share, lift × cos(alpha), carries the weight, so the lift has to
        // be m × g / cos(alpha).
        t.alpha = m * g / std::cos(t.alpha) / (k * t.speed * t.speed);
        // That same lift leans back by m × g × tan(alpha); what is left of the pull sets the speed
        // at which drag balances it.
        t.speed = (pull - m * g * std::tan(t.alpha)) / (drag * m);
    }
    return t;
}

TEST_F(MachinesTest, ATrimmedPropellerPlaneFliesLevelForTenSeconds) {
    Run(R"(
        sky = ground_height(0) + 150
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        body = add_part(1, 0, sky)            -- a wooden beam as the fuselage
        wing = add_part(37, 0, sky + 0.2)
        prop = add_part(28, 2.1, sky)
        frames(2)
        set_setting(body, "Fixed Rotation", 1)   -- the pilot holds its attitude
        set_setting(prop, "Propeller Power", 10)
        set_setting(prop, "Control Switch Forward", 1)
    )");
    Part* body = PartOf("body");
    Part* wing = PartOf("wing");
    Part* prop = PartOf("prop");
    ASSERT_TRUE(body && wing && prop);
    auto* world = WorldController::instance;
    float g = world->environmentDatas.at(world->EnvironmentId).Gravity;
    float m =
        body->partBodies[0]->mass() + wing->partBodies[0]->mass() + prop->partBodies[0]->mass();
    // The 10 is the Propeller Power set in the script, and the two must change together. Pull is
    // power times the propeller's own mass, while weight and drag count all three bodies.
    Trim trim = TrimFor(m, 10 * prop->partBodies[0]->mass(), g, world->AirDrag);
    // A pull too weak for the weight gives a low or negative speed, which would make the flight
    // below meaningless.
    ASSERT_GT(trim.speed, 5);
    // The propeller pulls along its up axis: turned to face forward. The wing is set at the trim
    // angle; then both are screwed on.
    prop->partBodies[0]->SetRotation(-90);
    wing->partBodies[0]->SetRotation(trim.alpha * 180 / 3.14159265f);
    game.Frames(2);
    Run(R"(
        tool("joint", "screw")
        tap(0, sky + 0.2)
        tap(1.95, sky)
        tool("move")
        assert(#joints() == 2, "wing and propeller screwed on: " .. #joints())
    )");
    Run("play() frames(1)");
    // All three bodies get the same velocity, so the joints start without strain, and the plane
    // begins at its balanced speed with no run-up.
    for (Part* p : {body, wing, prop}) p->partBodies[0]->SetVelocity({trim.speed, 0});  // launched
    // Both extremes start at y0 and are updated every frame, so a dip or climb that later evens
    // out is still caught.
    Run(R"(
        y0 = part(body).bodies[1].y
        x0 = part(body).bodies[1].x
        low, high = y0, y0
        for i = 1, 600 do
            frames(1)
            local y = part(body).bodies[1].y
            low, high = math.min(low, y), math.max(high, y)
        end
        dx = part(body).bodies[1].x - x0
    )");
    lua_State* L = game.app.lua.L();
    auto num = [&](const char* name) {
        lua_getglobal(L, name);
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    };
    EXPECT_NEAR(num("dx"), trim.speed * 10, trim.speed * 10 * 0.05)
        << "the propeller keeps it at its speed against the air";
    EXPECT_LT(num("high") - num("y0"), 2) << "it does not climb away";
    EXPECT_LT(num("y0") - num("low"), 2) << "it does not sink";
}

TEST_F(MachinesTest, ABeltDrawnWithThePointerIsAnUndoStepAndComesBackWithRedo) {
    // The belt handle sits 1.0 to the right of the engine's centre. The ids taken at the start are
    // used again after undo and redo, so both must bring parts back under the same ids.
    Run(R"(
        sky = ground_height(0) + 40
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        wheel = add_part(19, -3, sky)
        engine = add_part(27, 0, sky)
        frames(2)
        steps = history().steps
        press_at(1.0, sky) frames(2)
        drag_to(-3, sky) frames(2)
        release_at(-3, sky) frames(2)
        assert(part_state(engine).driven == wheel, "belted")
        assert(history().steps == steps + 1, "one undo step for the belt")
        -- A press on the handle that ends where it began changes nothing and records nothing.
        press_at(1.0, sky) frames(2)
        drag_to(-3, sky) frames(2)
        release_at(-3, sky) frames(2)
        assert(history().steps == steps + 1, "no step for an unchanged belt")
        undo() frames(30)
        assert(part_state(engine).driven == -1, "undone: no belt")
        redo() frames(30)
        assert(part_state(engine).driven == wheel, "redone: belted again")
        frames(2)
        assert(part_state(engine).belt == 1, "the belt shows again")
    )");
}

}  // namespace
}  // namespace bw
