// The parts that blow up, fire, let go and burn, as the library builds them: a fuse that burns
// only in play, bombs setting each other off, a blast that tears joints loose and pushes away
// without ever a NaN, then goes; a cannon firing one ball per press; a decoupler letting go
// once; an incinerator burning what touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/logic/Switch.h"
#include "game/parts/destructive/Bomb.h"
#include "game/parts/destructive/Cannon.h"
#include "game/parts/destructive/DeCoupler.h"
#include "game/parts/destructive/ExplodeCollider.h"
#include "game/parts/destructive/Incinerator.h"
#include "game/records/PartSetting.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw::test {
namespace {

constexpr int kBomb = 55, kCannon = 56, kDeCoupler = 57, kIncinerator = 58, kCrate = 14,
              kWoodenBeam = 1, kBall = 91;
// Far above the air: nothing falls, nothing drags.
constexpr float kSpace = 1000;

class DestructivePartsTest : public PropulsionFixture {
protected:
    int Count(const char* name) const {
        int n = 0;
        for (Object* o : app.scene->objects())
            if (o && !o->destroyPending() && o->name == name) ++n;
        return n;
    }
    int Blasts() const { return Count("Explosion"); }
    bool Alive(const Ref<Part>& p) const { return p && !p->object()->destroyPending(); }
    /// Steps until `done` or `limit` steps; the steps it took.
    template <class F>
    int StepsUntil(int limit, F done) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(DestructivePartsTest, ABombLitWhilePausedWaitsAndThenBurnsFourSecondsOfPlay) {
    auto* bomb = Make<Bomb>(kBomb, {0, kSpace, 0});
    ASSERT_TRUE(bomb);
    Ref<Part> held = bomb;
    // A flame reaches the bomb while the world is paused.
    bomb->IgniteBomb();
    EXPECT_TRUE(bomb->ignited);
    Steps(300);
    EXPECT_FLOAT_EQ(bomb->fuseTimeLeft, 4) << "paused, the fuse does not burn";
    EXPECT_EQ(Blasts(), 0);
    Play();
    int steps = StepsUntil(400, [&] { return !Alive(held); });
    EXPECT_NEAR(steps * dt(), 4, 2 * dt()) << "four seconds of play, then it goes off";
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(DestructivePartsTest, ItsSwitchLightsItOnlyInPlayAndTheFuseShortensAsItBurns) {
    auto* bomb = Make<Bomb>(kBomb, {0, kSpace, 0});
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->bombSwitch->GetData(), Get(bomb, "Control Switch"));
    Get(bomb, "Control Switch")->Value = 1;
    Steps(20);
    EXPECT_FALSE(bomb->ignited) << "the switch is read in play";
    Play();
    Steps(100);  // two seconds
    EXPECT_TRUE(bomb->ignited);
    EXPECT_NEAR(bomb->fuseTimeLeft, 2, 2 * dt());
    EXPECT_NEAR(bomb->fuseMeshTx->transform.localScale().y, 0.5f, 0.02f);
    Vector3 mid = Vector3::Lerp(bomb->fuseEndTx->transform.localPosition(),
                                bomb->fuseStartTx->transform.localPosition(), 0.5f);
    EXPECT_LT((bomb->fuseTx->transform.localPosition() - mid).magnitude(), 0.02f);
    // Switching it off again does not put it out.
    Get(bomb, "Control Switch")->Value = 0;
    Ref<Part> held = bomb;
    EXPECT_GT(StepsUntil(200, [&] { return !Alive(held); }), 0);
}

TEST_F(DestructivePartsTest, ThreeBombsInARowGoOffOneAfterAnother) {
    Ref<Part> bombs[3];
    for (int i = 0; i < 3; ++i) {
        bombs[i] = world->CreatePart(kBomb, {i * 2.0f, kSpace, 0});
        ASSERT_TRUE(bombs[i]);
    }
    Steps(1);
    // No push, so the row stays where it is and only the lighting is seen.
    for (auto& b : bombs) Get(b.get(), "Explosion Power")->Value = 0;
    Play();
    dynamic_cast<Bomb*>(bombs[0].get())->IgniteBomb();
    int first = StepsUntil(400, [&] { return !Alive(bombs[0]); });
    ASSERT_GT(first, 0);
    Steps(3);
    ASSERT_TRUE(Alive(bombs[1]));
    EXPECT_TRUE(dynamic_cast<Bomb*>(bombs[1].get())->ignited) << "the blast lit its neighbour";
    EXPECT_FALSE(dynamic_cast<Bomb*>(bombs[2].get())->ignited) << "out of the first blast's reach";
    int second = StepsUntil(400, [&] { return !Alive(bombs[1]); });
    EXPECT_NEAR((second + 3) * dt(), 4, 3 * dt());
    Steps(3);
    ASSERT_TRUE(Alive(bombs[2]));
    EXPECT_TRUE(dynamic_cast<Bomb*>(bombs[2].get())->ignited);
    int third = StepsUntil(400, [&] { return !Alive(bombs[2]); });
    EXPECT_NEAR((third + 3) * dt(), 4, 3 * dt());
}

TEST_F(DestructivePartsTest, ThePushPointsAwayFallsOffWithDistanceAndIsNeverANaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 body;
        float power;
        Vector2 expected;
    } cases[] = {
        {{2, 0}, 100, {50, 0}},     // away along +x, power over distance
        {{0, -4}, 100, {0, -25}},   // away downwards, weaker further out
        {{0, 0}, 100, {0, 0}},      // at the very centre: no direction, no push
        {{1e-5f, 0}, 100, {0, 0}},  // within the small distance: none either
        {{1, 0}, 0, {0, 0}},        // a blast without power
        {{1, 0}, nan, {0, 0}},      // a power that is no number
        {{nan, 0}, 100, {0, 0}},    // a body at no place
    };
    for (const Case& c : cases) {
        Vector2 f = ExplodeCollider::PushOn({0, 0}, c.body, c.power);
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << c.body.x << "," << c.body.y;
        EXPECT_NEAR(f.x, c.expected.x, 1e-3f) << c.body.x << "," << c.body.y << " " << c.power;
        EXPECT_NEAR(f.y, c.expected.y, 1e-3f) << c.body.x << "," << c.body.y << " " << c.power;
    }
    // A crate right at the bomb's centre stays a number; a crate beside it flies away.
    auto* bomb = Make<Bomb>(kBomb, {0, kSpace, 0});
    Part* centre = world->CreatePart(kCrate, {0, kSpace, 0});
    Part* beside = world->CreatePart(kCrate, {1.5f, kSpace, 0});
    Steps(1);
    Play();
    bomb->Explode();
    Steps(5);
    for (Part* p : {centre, beside}) {
        Vector2 v = Body(p).velocity(), at = Body(p).position();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(at.x) &&
                    std::isfinite(at.y));
    }
    EXPECT_GT(Body(beside).velocity().x, 0.5f) << "pushed away from the blast";
}

TEST_F(DestructivePartsTest, TheBlastIsGoneWithinASecondAndPushesOnlyOnEntry) {
    auto* bomb = Make<Bomb>(kBomb, {0, kSpace, 0});
    Part* crate = world->CreatePart(kCrate, {-1.5f, kSpace, 0});
    Steps(1);
    Play();
    bomb->Explode();
    Steps(1);
    auto blasts = app.scene->FindAll<ExplodeCollider>();
    ASSERT_EQ(blasts.size(), 1u);
    Ref<ExplodeCollider> blast = blasts[0];
    Steps(5);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->pushed, 1);
    float speed = Body(crate).velocity().x;
    EXPECT_LT(speed, -0.5f);
    Steps(10);
    // Only the air's drag slows it afterwards: no second push.
    EXPECT_NEAR(Body(crate).velocity().x, speed, std::fabs(speed) * 0.03f) << "pushed once";
    Steps(40);  // a second after the blast
    EXPECT_FALSE(blast);
    EXPECT_EQ(Blasts(), 0) << "no explosion object is left lying about";
}

TEST_F(DestructivePartsTest, ACannonFiresOneBallPerPressAndAgainOnlyAfterItsCooldown) {
    auto* cannon = Make<Cannon>(kCannon, {0, kSpace, 0});
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->fireSwitch->GetData(), Get(cannon, "Control Switch"));
    auto balls = [&] {
        int n = 0;
        for (Part* p : world->Parts())
            if (p && p->partData->PartPrefab == kBall && !p->object()->destroyPending()) ++n;
        return n;
    };
    Get(cannon, "Control Switch")->Value = 1;
    Steps(10);
    EXPECT_EQ(cannon->shots, 0) << "paused, it does not fire";
    Play();
    Steps(3);
    EXPECT_EQ(cannon->shots, 1);
    EXPECT_EQ(Get(cannon, "Control Switch")->Value, 0) << "firing turns the switch off";
    EXPECT_FALSE(cannon->fireSwitch->shownOn());
    EXPECT_EQ(balls(), 1);
    Steps(5);
    Part* ball = nullptr;
    for (Part* p : world->Parts())
        if (p && p->partData->PartPrefab == kBall) ball = p;
    ASSERT_TRUE(ball);
    EXPECT_TRUE(Body(ball).isBullet());
    EXPECT_GT(Body(ball).velocity().x, 10) << "out of the muzzle along the barrel";
    EXPECT_GT(Body(ball).position().x, 1.3f);
    EXPECT_LT(Body(cannon).velocity().x, 0) << "the cannon kicks back";
    EXPECT_NE(ball->partData->pid, cannon->partData->pid);
    EXPECT_GT(ball->partData->pid, 0);
    // Pressed again within its cooldown: it waits, then fires once.
    Get(cannon, "Control Switch")->Value = 1;
    Steps(10);
    EXPECT_EQ(cannon->shots, 1);
    EXPECT_GT(cannon->cooldown, 0);
    int waited = StepsUntil(100, [&] { return cannon->shots == 2; });
    EXPECT_GT(waited, 0);
    EXPECT_NEAR((waited + 18) * dt(), Cannon::kCooldown, 3 * dt());
    Steps(100);
    EXPECT_EQ(cannon->shots, 2) << "held on, it still fires once per press";
    EXPECT_EQ(balls(), 2);
}

TEST_F(DestructivePartsTest, ADecouplerLetsGoOfItsJointsOnceWhateverThePlayState) {
    auto* dc = Make<DeCoupler>(kDeCoupler, {0, kSpace, 0});
    Part* beam = world->CreatePart(kWoodenBeam, {1.5f, kSpace, 0});
    Steps(1);
    ASSERT_TRUE(Join({0.3f, kSpace}));
    Steps(1);
    ASSERT_FALSE(dc->connectedJoints.empty());
    ASSERT_FALSE(beam->connectedJoints.empty());
    Get(dc, "Control Switch")->Value = 1;
    Steps(1);
    EXPECT_TRUE(dc->_blew);
    EXPECT_TRUE(dc->connectedJoints.empty());
    EXPECT_TRUE(beam->connectedJoints.empty());
    // Joined again while its switch stays on: it has let go once and keeps the new joint.
    ASSERT_TRUE(Join({0.3f, kSpace}));
    Steps(2);
    EXPECT_FALSE(dc->connectedJoints.empty());
}

TEST_F(DestructivePartsTest, AnIncineratorBurnsWhatTouchesItButNotItselfOrTheGround) {
    auto* inc = Make<Incinerator>(kIncinerator, {0, kSpace, 0});
    ASSERT_TRUE(inc);
    Get(inc, "Fixed Position")->Value = 1;
    Ref<Part> crate = world->CreatePart(kCrate, {0, kSpace + 1.2f, 0});
    Ref<Part> aside = world->CreatePart(kCrate, {4, kSpace + 1.2f, 0});
    Steps(1);
    Play();
    Body(crate.get()).SetVelocity({0, -3});
    EXPECT_GT(StepsUntil(100, [&] { return !Alive(crate); }), 0);
    EXPECT_TRUE(Alive(aside));
    EXPECT_EQ(inc->burnt, 1);
    Steps(5);
    EXPECT_TRUE(inc->object() && !inc->object()->destroyPending());
}

}  // namespace
}  // namespace bw::test
