// The utility parts as the library builds them: a lamp that fades in and out in its colour, a
// spray painter that paints what comes into its spray once, platform legs that reach the ground,
// a raft that floats until sunk, a tank that keeps its ports' size, a hose drawn end to end and
// drops that vanish in water or shrink away.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/app/App.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/logic/Switch.h"
#include "game/parts/shapes/SprayPaint.h"
#include "game/parts/utility/ColorSetting.h"
#include "game/parts/utility/FuelParts.h"
#include "game/parts/utility/LightPart.h"
#include "game/parts/utility/Platform.h"
#include "game/parts/utility/Raft.h"
#include "game/parts/utility/SprayPainter.h"
#include "game/records/PartSetting.h"
#include "game/records/SerializableVector3.h"
#include "game/terrain/EnvironmentData.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Library ids that Make and CreatePart look parts up by. The casts in the tests depend on them:
// kLight has to build a LightPart, kPainter a SprayPainter and so on.
constexpr int kLight = 67, kPainter = 68, kPlatform = 69, kRaft = 70, kTank = 71, kHose = 72,
              kPump = 73, kDrop = 74, kCrate = 14;
// High enough to be clear of the ground and its lakes, low enough for full gravity and air.
constexpr float kAir = 120;

// The family fixture: the game headless, parts placed with Make, Play, Get.
class UtilityPartsTest : public test::PropulsionFixture {
protected:
    /// The world's water stands at `level` everywhere.
    void WaterAt(float level) {
        // This is a copy, not a reference, so the first environment keeps its own water level and
        // push_back may move the list without harm. The new entry goes in last, which is why its
        // index is size() - 1.
        EnvironmentData e = world->environmentDatas.at(0);
        e.waterLevel = level;
        world->environmentDatas.push_back(e);
        world->SetEnvironment(static_cast<int>(world->environmentDatas.size()) - 1);
    }
    static Color Surface(Part* p) { return p->GetMeshRenderer()->material()->color; }
};

// The lamp is driven only through its settings, without a call to Play, and read back from its
// Light and its halo mesh.
TEST_F(UtilityPartsTest, ALampFadesUpInItsColourAndOutWithinAFractionOfASecond) {
    auto* lamp = Make<LightPart>(kLight, {0, kAir, 0});
    ASSERT_TRUE(lamp);
    ASSERT_EQ(lamp->partSwitches.size(), 1u);
    // Compares the objects, not their contents: the switch holds the very setting found in the
    // part's record, so writing Value on that setting is the same as working the switch.
    EXPECT_EQ(lamp->lightSwitch->GetData(), Get(lamp, "Control Switch"));
    Light* light = lamp->ourLight.get();
    auto color = Get(lamp, "Light Color");
    *color->points.at(0) = SerializableVector3(0.2f, 0.4f, 1);
    Get(lamp, "Control Switch")->Value = 1;
    // Paused or playing, the lamp answers its switch.
    game.FixedSteps(15);
    EXPECT_NEAR(light->intensity, LightPart::kOnIntensity, 0.01f);
    EXPECT_NEAR(lamp->haloMesh->transform.localScale().x, 1, 0.01f);
    EXPECT_FLOAT_EQ(light->color.b, 1);
    EXPECT_FLOAT_EQ(light->color.g, 0.4f);
    Get(lamp, "Control Switch")->Value = 0;
    game.FixedSteps(5);
    EXPECT_LT(light->intensity, 0.1f) << "a fraction of a second after it is switched off";
    // The fade has to end at exactly 0. A fade that only closes part of the gap at each step would
    // pass the check after 5 steps and fail the one after 15.
    game.FixedSteps(10);
    EXPECT_EQ(light->intensity, 0) << "dark, not nearly dark";
    EXPECT_EQ(lamp->haloMesh->transform.localScale().x, 0) << "the glow is gone";
}

// ColorOfSetting has to give a usable colour for any state of the setting: no points, a null
// point, or a component that is no number or out of range.
TEST_F(UtilityPartsTest, AColourSettingWithNoColourReadsAsWhite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        // `list` puts one entry in points, and `point` decides whether that entry is a real colour
        // or null. `r` is the red sent in, with green and blue at 0. Red 0.5 passes through, 7 is
        // cut to 1, and NaN also reads as 1.
        bool list, point;
        float r;
        Color expected;
    } cases[] = {{false, false, 0, Color::white()},
                 {true, false, 0, Color::white()},
                 {true, true, 0.5f, {0.5f, 0, 0, 1}},
                 {true, true, nan, {1, 0, 0, 1}},
                 {true, true, 7, {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        PartData d;
        auto s = std::make_shared<PartSetting>();
        s->SettingName = "Light Color";
        s->PartSettingType = PartSettingType::Color;
        if (c.list)
            s->points.push_back(c.point ? std::make_shared<SerializableVector3>(c.r, 0.f, 0.f)
                                        : nullptr);
        d.partSettings.push_back(s);
        // The message runs the three inputs together, so a failure of the 0.5 case prints as
        // 110.5.
        EXPECT_EQ(ColorOfSetting(d, "Light Color"), c.expected) << c.list << c.point << c.r;
    }
    // A lamp loaded from a record whose colour is missing shines white, and says so.
    auto* lamp = Make<LightPart>(kLight, {0, kAir, 0});
    // Copying PartData copies the shared pointers, so both records would still hold the same
    // settings. Each setting is therefore copied with MakeCopy, or clearing the points below would
    // also change the record the lamp is using.
    auto d = std::make_shared<PartData>(*lamp->partData);
    d->partSettings.clear();
    for (auto& s : lamp->partData->partSettings) d->partSettings.push_back(s->MakeCopy());
    d->GetSetting("Light Color")->points.clear();
    lamp->RestoreFromData(d);
    EXPECT_EQ(lamp->ourLight->color, Color::white());
    // Restoring also puts the missing point back into the record it was given, so the record and
    // the lamp agree on the colour.
    ASSERT_EQ(d->GetSetting("Light Color")->points.size(), 1u);
}

TEST_F(UtilityPartsTest, ALampMadeLargerAndSetBackToOneIsItsOwnSizeAgain) {
    auto* lamp = Make<LightPart>(kLight, {0, kAir, 0});
    // The return to 1 after 2 and after 0.5 is the point of this list. If SetSize multiplied the
    // current scale, 2 followed by 1 would stay at 2; it has to work from the lamp's own size each
    // time.
    for (float v : {2.f, 1.f, 0.5f, 1.f}) {
        Get(lamp, "Set Scale")->Value = v;
        lamp->SetSize();
        EXPECT_FLOAT_EQ(lamp->transform().localScale().x, v);
        EXPECT_FLOAT_EQ(lamp->GetMeshRenderer()->material()->mainTextureScale.x, v);
    }
}

TEST_F(UtilityPartsTest, ASprayPainterPaintsWhatComesIntoItsSprayOnce) {
    auto* painter = Make<SprayPainter>(kPainter, {0, kAir, 0});
    // The crate starts 2 units above the painter and drops towards it once play begins, so it
    // enters the spray from outside.
    Part* crate = world->CreatePart(kCrate, {0, kAir + 2, 0});
    game.Frames(1);
    ASSERT_TRUE(painter && crate);
    EXPECT_EQ(painter->powerSwitch->GetData(), Get(painter, "Control Switch"));
    // Set before Play, so that the painter stays at its height while the crate falls.
    painter->constraintsList[0] = RigidbodyConstraints2D::FreezeAll;
    *Get(painter, "Paint Color")->points.at(0) = SerializableVector3(0, 1, 0);
    // Read before anything is sprayed, so the later EXPECT_NE proves that the crate was not
    // already green.
    Color before = Surface(crate);
    Get(painter, "Control Switch")->Value = 1;
    Play();
    game.FixedSteps(40);
    EXPECT_NEAR(painter->spray->object()->transform.localScale().y, 1, 0.01f);
    EXPECT_EQ(Surface(crate), Color(0, 1, 0, 1)) << "painted as it came into the spray";
    EXPECT_NE(Surface(crate), before);
    // It stays in the spray (it rests on the can): a new paint does not reach it.
    *Get(painter, "Paint Color")->points.at(0) = SerializableVector3(0, 0, 1);
    // The switch stays on and the crate stays inside for 30 more steps. Painting on each step of
    // contact would turn it blue here.
    game.FixedSteps(30);
    EXPECT_EQ(Surface(crate), Color(0, 1, 0, 1)) << "painted on entry only";
    Get(painter, "Control Switch")->Value = 0;
    game.FixedSteps(20);
    EXPECT_EQ(painter->spray->object()->transform.localScale().y, 0) << "the spray is gone";
    // The collider is checked apart from the scale, since a spray drawn at height 0 does not by
    // itself show that it has stopped detecting parts.
    EXPECT_FALSE(painter->spray->object()->GetComponent<Collider2D>()->enabled());
}

TEST_F(UtilityPartsTest, PlatformLegsReachTheGroundBelow) {
    // Where the game opens: over the ground at x = 0.
    Physics2D& physics = Physics2D::Of(game.scene());
    // 0 stands for "nothing found" until the loop meets terrain, and the assertion after the loop
    // relies on that.
    float ground = 0;
    // The ray starts at y = 400 and runs 800 down, to y = -400. Hits on anything not tagged
    // Terrain are passed over, and the first terrain hit gives the height.
    for (const RaycastHit2D& h : physics.RaycastAll({1.3f, 400}, {0, -1}, 800))
        if (h.collider && h.collider->object()->tag == "Terrain") {
            ground = h.point.y;
            break;
        }
    ASSERT_NE(ground, 0) << "no ground under x = 0";
    auto* platform = Make<Platform>(kPlatform, {0, ground + 6, 0});
    ASSERT_TRUE(platform);
    ASSERT_EQ(platform->platformLegs.size(), 2u);
    EXPECT_EQ(platform->legsOnGround, 2);
    Object* leg = platform->platformLegs[1].get();
    // The leg's lower end lies one localScale().y below its position: a leg at height 10 with a
    // scale of 4 ends at 6.
    float bottom = leg->transform.position().y - leg->transform.localScale().y;
    EXPECT_NEAR(bottom, ground, 0.5f) << "the leg stands on the ground";
    // It falls in play: the legs shorten as it comes down.
    float before = leg->transform.localScale().y;
    Play();
    game.FixedSteps(30);
    // The scale is the leg's length, so a drop of more than 1 shows the legs being measured again
    // during play and not just when the platform is built.
    EXPECT_LT(leg->transform.localScale().y, before - 1);
}

TEST_F(UtilityPartsTest, ARaftFloatsUntilSunkAndFloatsAgainWhenUnsunk) {
    WaterAt(kAir);
    // The raft starts 3 below the surface. Passing kAir - 1 within 60 steps means it has risen by
    // more than 2.
    auto* raft = Make<Raft>(kRaft, {0, kAir - 3, 0});
    ASSERT_TRUE(raft);
    Rigidbody2D& body = *raft->partBodies.at(0);
    Play();
    game.FixedSteps(60);
    EXPECT_GT(body.position().y, kAir - 1) << "floats up";
    raft->Sink();
    // Sink zeroes the lift in the record itself, so UnSink has to bring back a value that the
    // record no longer holds.
    EXPECT_EQ(raft->partData->buoyancy, 0);
    EXPECT_TRUE(raft->sank);
    float y = body.position().y;
    game.FixedSteps(90);
    EXPECT_LT(body.position().y, y - 1) << "sunk: goes down like any part without lift";
    raft->UnSink();
    // The height is taken again at the low point, so the rise is measured from where the raft had
    // sunk to.
    y = body.position().y;
    game.FixedSteps(90);
    EXPECT_GT(body.position().y, y + 0.3f) << "rises again to the surface";
    EXPECT_FALSE(raft->sank);
}

TEST_F(UtilityPartsTest, ATankSizesItselfAndItsPortsKeepTheirSize) {
    auto* tank = Make<FuelContainer>(kTank, {0, kAir, 0});
    ASSERT_TRUE(tank);
    // The settings are copied one by one here too, so that the scale of 2 reaches the tank only
    // through RestoreFromData.
    auto d = std::make_shared<PartData>(*tank->partData);
    d->partSettings.clear();
    for (auto& s : tank->partData->partSettings) d->partSettings.push_back(s->MakeCopy());
    d->GetSetting("Set Scale")->Value = 2;
    tank->RestoreFromData(d);
    EXPECT_FLOAT_EQ(tank->transform().localScale().x, 2);
    // lossyScale is the size in the world. With the tank at 2, a port has to cancel that with its
    // own scale, as 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(tank->inputTx->transform.lossyScale().x, 1);
    EXPECT_FLOAT_EQ(tank->outputTx->transform.lossyScale().y, 1);
}

TEST_F(UtilityPartsTest, AHoseIsDrawnFromNozzleToNozzleAndHoldsThemTogether) {
    auto* hose = Make<FuelConnector>(kHose, {0, kAir, 0});
    ASSERT_TRUE(hose);
    ASSERT_EQ(hose->partBodies.size(), 2u);
    game.Frames(1);
    // The line mesh's x scale is the hose's drawn length: 1.5 as built and paused, before the far
    // nozzle drops.
    EXPECT_NEAR(hose->lineMesh->transform.localScale().x, 1.5f, 1e-3f);
    // Only the first nozzle is held. The second falls freely until the hose stops it, which is
    // what the distance of 3 below measures.
    hose->constraintsList[0] = RigidbodyConstraints2D::FreezeAll;
    Play();
    game.FixedSteps(90);
    Vector2 a = hose->partBodies[0]->position(), b = hose->partBodies[1]->position();
    float apart = (b - a).magnitude();
    EXPECT_NEAR(apart, 3, 0.05f) << "the far nozzle hangs on the hose's length";
    EXPECT_NEAR(hose->lineMesh->transform.localScale().x, apart, 0.05f);
    // Local (1, 0, 0) is the far end of the line. Turning it into a world point checks the line's
    // direction as well as its length.
    Vector3 end = hose->lineMesh->transform.TransformPoint({1, 0, 0});
    EXPECT_NEAR(end.x, b.x, 0.05f);
    EXPECT_NEAR(end.y, b.y, 0.05f);
}

TEST_F(UtilityPartsTest, ADropVanishesInWaterAndShrinksAwayInAir) {
    WaterAt(kAir);
    Part* wet = world->CreatePart(kDrop, {0, kAir - 1, 0});
    Part* dry = world->CreatePart(kDrop, {5, kAir + 50, 0});
    ASSERT_TRUE(wet && dry);
    // A Ref turns false once its part is destroyed, which a raw pointer cannot show. `dry` may be
    // read only while dryRef still holds, hence the assertion before it is used.
    Ref<Part> wetRef = wet, dryRef = dry;
    game.FixedSteps(2);
    EXPECT_FALSE(wetRef) << "gone at once below the water line";
    ASSERT_TRUE(dryRef);
    // This makes 142 steps in all, still inside the first 3 seconds. The next 60 bring it to 202,
    // by which time shrinking has to be well under way.
    game.FixedSteps(140);
    EXPECT_FLOAT_EQ(dry->transform().localScale().x, 1) << "whole for its first 3 seconds";
    game.FixedSteps(60);
    EXPECT_LT(dry->transform().localScale().x, 0.7f);
    game.FixedSteps(300);
    EXPECT_FALSE(dryRef) << "shrunk away";
}

TEST_F(UtilityPartsTest, ThePumpShowsItsSwitch) {
    auto* pump = Make<LiquidPump>(kPump, {0, kAir, 0});
    ASSERT_TRUE(pump);
    EXPECT_EQ(pump->pumpSwitch->GetData(), Get(pump, "Control Switch"));
    // Working the switch by hand goes the other way from the lamp test: the switch writes 1 into
    // the part's setting and shows itself as on.
    pump->pumpSwitch->HitSwitch();
    EXPECT_EQ(Get(pump, "Control Switch")->Value, 1);
    EXPECT_TRUE(pump->pumpSwitch->shownOn());
}

}  // namespace
}  // namespace bw
