// The winch as the library builds it: its two switches pay the rope out and reel it in, never
// more than a few units slack and never outside its length range, its antenna shows the hook
// home, and a load on the hook hangs at the rope's length in play.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/app/App.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/winch/Winch.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

constexpr int kWinch = 75, kCrate = 14;

class WinchTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the harness has already made the world by
    // the time `instance` is read. Settings are wiped here and again in the destructor, so no test
    // sees values left by another.
    WinchTest() {
        Log::SetQuiet(true);
        Settings::DeleteAll();
        world = WorldController::instance;
        app.RunFrames(2);
    }
    ~WinchTest() override { Settings::DeleteAll(); }

    // The cast gives null when no part was made or when it is not a Winch, so callers assert the
    // result before using it.
    Winch* MakeWinch(Vector3 at) {
        auto* w = dynamic_cast<Winch*>(world->CreatePart(kWinch, at));
        app.RunFrames(1);
        return w;
    }
    void Play() {
        world->SetPlayState(PlayState::Play, false);
        app.RunFrames(1);
    }
    void Steps(int n) { game.FixedSteps(n); }
    float dt() const { return app.scene->time.fixedDeltaTime; }
    // Returns the live setting, not a copy: writing Value through it changes what the winch reads
    // on its next step.
    static std::shared_ptr<PartSetting> Get(Part* p, const char* name) {
        return p->partData->GetSetting(name);
    }
    // The rope's length is kept in the part's setting. The joint follows it, and the tests compare
    // the two.
    static float Length(Winch* w) { return Get(w, WinchSettings::kRopeLength)->Value; }
    static bool Home(Winch* w) { return w->partAntennas.at(0)->sendOn; }

    // `game` has to stay above `app`, because members are built in the order they are declared and
    // `app` refers into `game`.
    test::GameHarness game;
    App& app = game.app;
    WorldController* world = nullptr;
};

TEST_F(WinchTest, ItsSwitchesShowReleaseAndRetractAndItsJointHoldsTheHookAtTheRopeLength) {
    Winch* w = MakeWinch({0, 120, 0});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->partBodies.size(), 2u) << "drum and hook";
    // The hook is body 1 of the part. The crate test relies on this index when it ties its rope.
    EXPECT_EQ(w->partBodies[1].get(), w->hookBody.get());
    ASSERT_EQ(w->partSwitches.size(), 2u);
    EXPECT_EQ(w->switchOut->GetData(), Get(w, "Release Winch"));
    EXPECT_EQ(w->switchIn->GetData(), Get(w, "Retract Winch"));
    ASSERT_EQ(w->partAntennas.size(), 1u);
    DistanceJoint2D* j = w->ropeJoint.get();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->connectedBody(), w->hookBody.get());
    // With only the maximum distance held, the hook may come closer than the rope's length but
    // never hang further away.
    EXPECT_TRUE(j->maxDistanceOnly()) << "a rope: slack allowed";
    EXPECT_TRUE(j->enableCollision());
    EXPECT_FLOAT_EQ(j->distance(), Length(w));
    Steps(1);
    EXPECT_TRUE(Home(w)) << "a new winch has its hook home";
    EXPECT_LE(w->HookDistance(), Winch::kHomeReach);
}

TEST_F(WinchTest, ReleasePaysOutAtHalfItsSpeedAndStopsFiveUnitsSlack) {
    // Paused the hook stays where it is, so the slack is the rope beyond its distance.
    Winch* w = MakeWinch({0, 120, 0});
    ASSERT_TRUE(w);
    Get(w, "Release Speed")->Value = 4;
    float start = Length(w), hang = w->HookDistance();
    Get(w, "Release Winch")->Value = 1;
    Steps(30);
    // Release runs at half the set speed. With a step of 0.02 s this is 30 * 0.02 * 4 * 0.5 = 1.2
    // units.
    EXPECT_NEAR(Length(w) - start, 30 * dt() * 4 * 0.5f, 1e-3f);
    Steps(400);
    EXPECT_LE(Length(w), hang + Winch::kMaxSlack + 1e-4f);
    // One step pays out dt * 4 * 0.5 = dt * 2, so the rope may stop short of the limit by up to
    // one step's worth but no more.
    EXPECT_GT(Length(w), hang + Winch::kMaxSlack - dt() * 2) << "pays out up to the limit";
    EXPECT_FLOAT_EQ(w->ropeJoint->distance(), Length(w));
}

TEST_F(WinchTest, BothSwitchesHoldAndRetractReelsInToItsShortestAndHome) {
    Winch* w = MakeWinch({0, 120, 0});
    ASSERT_TRUE(w);
    w->constraintsList[0] = RigidbodyConstraints2D::FreezeAll;  // the drum stays up
    auto length = Get(w, "Rope Length");
    // Written straight into the setting, past both switches, so the hanging distance below shows
    // that the joint takes its length from there.
    length->Value = 4;
    Play();
    Steps(90);
    EXPECT_NEAR(w->HookDistance(), 4, 0.1f) << "the hook hangs at the rope's length";
    EXPECT_FALSE(Home(w));

    Get(w, "Release Winch")->Value = 1;
    Get(w, "Retract Winch")->Value = 1;
    Steps(60);
    EXPECT_FLOAT_EQ(Length(w), 4) << "both on: the rope holds";

    // Turning Release off leaves Retract on from the step before, so reeling in starts without
    // touching that switch.
    Get(w, "Release Winch")->Value = 0;
    Get(w, "Retract Speed")->Value = 3;
    Steps(20);
    // Retract uses the full set speed, unlike release: at a step of 0.02 s, 20 * 0.02 * 3 = 1.2,
    // which leaves 2.8 of the 4.
    EXPECT_NEAR(Length(w), 4 - 20 * dt() * 3, 1e-3f);
    Steps(200);
    EXPECT_FLOAT_EQ(Length(w), length->Min) << "reeled in no shorter than its Min";
    EXPECT_TRUE(Home(w)) << "the antenna turns on with the hook home";
    EXPECT_LE(w->HookDistance(), Winch::kHomeReach);
}

TEST_F(WinchTest, ACrateTiedToTheHookGoesDownOnReleaseAndComesHomeOnRetract) {
    Winch* w = MakeWinch({0, 120, 0});
    Part* crate = world->CreatePart(kCrate, {0, 118.5f, 0});
    app.RunFrames(1);
    ASSERT_TRUE(w && crate);
    // The drum is held up, as on a crane's beam.
    w->constraintsList[0] = RigidbodyConstraints2D::FreezeAll;
    // A rope from the hook (the winch's second body) to the crate's centre, 1 long.
    Rigidbody2D* hook = w->hookBody.get();
    Rigidbody2D* box = crate->partBodies.at(0).get();
    auto d = std::make_shared<RopeData>();
    d->rope_id = world->GenerateUniqueID("rope");
    Vector2 ph = hook->position(), pc = box->position();
    // The rope names its ends by part id and body index: body 1 of the winch is the hook, body 0
    // of the crate its box. Both knots sit at the bodies' centres.
    d->SetKnot1(RopeType::Rope, w->partData->pid, 1, ph, hook->rotation(), {ph.x, ph.y, 0});
    d->SetKnot2(crate->partData->pid, 0, pc, box->rotation(), {pc.x, pc.y, 0});
    // The record joins the world's list as well as being handed to the link, so the world knows
    // the rope under its id.
    world->ropesDataList.push_back(d);
    Object* ro = app.scene->Instantiate(PrefabController::instance->RopePrefab);
    auto* rope = ro->GetComponent<RopeLink>();
    rope->BuildFromData(d);
    ASSERT_EQ(rope->partA.get(), w);

    Get(w, "Release Speed")->Value = 6;
    Play();
    Steps(60);
    EXPECT_TRUE(Home(w)) << "the crate's weight does not unwind the rope";
    // Taken after 60 steps of hanging, so the heights below are compared with the crate at rest
    // and not with where it was placed.
    float top = box->position().y;
    Get(w, "Release Winch")->Value = 1;
    Steps(60);
    // 0.5 is the length the rope starts from, and 3 is half the release speed of 6. At a step of
    // 0.02 s this comes to 0.5 + 60 * 0.02 * 3 = 4.1.
    EXPECT_NEAR(Length(w), 0.5f + 60 * dt() * 3, 0.05f) << "pays out at half its speed";
    Get(w, "Release Winch")->Value = 0;
    Steps(60);
    EXPECT_FALSE(Home(w));
    EXPECT_NEAR(w->HookDistance(), Length(w), 0.1f) << "the load keeps the rope taut";
    // The crate goes down by just the rope paid out beyond the first 0.5: a length of 4.1 puts it
    // 3.6 below `top`.
    EXPECT_NEAR(box->position().y, top - (Length(w) - 0.5f), 0.2f) << "lowered by the rope";
    Get(w, "Retract Winch")->Value = 1;
    Steps(240);
    EXPECT_TRUE(Home(w)) << "the antenna turns on with the hook home";
    EXPECT_NEAR(box->position().y, top, 0.2f) << "the crate is back up";
    EXPECT_NEAR(box->position().x, 0, 0.3f);
}

TEST_F(WinchTest, TheRopeLengthStaysWithinItsRangeWhateverAFileSays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values outside the range go to the nearer end, and NaN goes to the low end. The last two
    // cases give the bounds in reverse: 7 still lies between 0.5 and 40 and is kept, while 60
    // comes down to 40.
    struct Case {
        float value, min, max, expected;
    } cases[] = {{100, 0.5f, 40, 40},
                 {-3, 0.5f, 40, 0.5f},
                 {nan, 0.5f, 40, 0.5f},
                 {7, 40, 0.5f, 7},
                 {60, 40, 0.5f, 40}};
    float x = 0;
    for (const Case& c : cases) {
        Winch* w = MakeWinch({x, 120, 0});
        // Every case builds another winch in the same world, so they are set 10 apart to keep
        // clear of each other.
        x += 10;
        ASSERT_TRUE(w);
        auto d = std::make_shared<PartData>(*w->partData);
        // The record gets settings of its own, so the odd values reach the winch only through
        // RestoreFromData.
        d->partSettings.clear();
        for (auto& s : w->partData->partSettings) d->partSettings.push_back(s->MakeCopy());
        auto length = d->GetSetting(WinchSettings::kRopeLength);
        length->Value = c.value;
        length->Min = c.min;
        length->Max = c.max;
        w->RestoreFromData(d);
        Steps(2);
        EXPECT_FLOAT_EQ(Length(w), c.expected) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(w->ropeJoint->distance(), c.expected);
        // After a restore the switch has to hold the new record's setting. If it kept the old one,
        // hitting it would change a record the winch no longer uses.
        EXPECT_EQ(w->switchOut->GetData(), d->GetSetting("Release Winch")) << "bound again";
    }
}

}  // namespace
}  // namespace bw
