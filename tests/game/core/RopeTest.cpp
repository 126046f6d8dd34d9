/*
 * Checks ropes of each kind, from the joint that holds two parts together to the cord drawn
 * between them. Tie writes a RopeData record with both knots at the body centres, enters it in the
 * world and has a Rope built from it; the tests then read the joint, the distance between the
 * parts or the renderers. The drawing and the elastic's switching off happen in steps, so these
 * are looked at only after Step. Where pairs share one scene they stand 20 apart, or are destroyed
 * before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Rope.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

using test::WorldFixture;

class RopeTest : public WorldFixture {
protected:
    /// A rope of `type` tied between the centres of a and b, `length` long (negative: as far as
    /// the knots are apart), built as a loaded project builds it.
    Rope* Tie(Part* a, Part* b, RopeType type, float length = -1) {
        auto d = std::make_shared<RopeData>();
        d->rope_id = world->GenerateUniqueID("rope");
        Rigidbody2D* ba = Body(a);
        Rigidbody2D* bb = Body(b);
        Vector2 pa = ba->position(), pb = bb->position();
        d->SetKnot1(type, a->partData->pid, 0, pa, ba->rotation(), {pa.x, pa.y, 0});
        d->SetKnot2(b->partData->pid, 0, pb, bb->rotation(), {pb.x, pb.y, 0});
        // Has to be set before BuildFromData, which makes the joint from the record. Left alone,
        // the length is the distance between the knots, 3 for parts at y 0 and -3.
        if (length >= 0) d->maxDistance = length;
        world->ropesDataList.push_back(d);
        Object* o = scene.Instantiate(prefabs->RopePrefab);
        auto* rope = o->GetComponent<Rope>();
        rope->BuildFromData(d);
        return rope;
    }
    void Play(Part* a) {
        world->playState = PlayState::Play;
        // Only a is switched; b comes along through the rope, so a broken link would leave b
        // paused and the motion tests without movement.
        a->SetPlayState(PlayState::Play, true, false);
    }
    static float Apart(Part* a, Part* b) {
        return (Body(a)->position() - Body(b)->position()).magnitude();
    }
};

TEST_F(RopeTest, KnotsThreeApartMakeARopeThreeLongOnTheKindsJoint) {
    struct Case {
        RopeType type;
        bool spring;
        bool maxOnly;
        float frequency;
    };
    const Case cases[] = {{RopeType::Rope, false, true, 0},
                          {RopeType::Chain, false, true, 0},
                          {RopeType::Bar, false, false, 0},
                          {RopeType::Elastic, true, false, 0},
                          {RopeType::Spring, true, false, 2}};
    float x = 0;
    for (const Case& c : cases) {
        Part* a = Add(1, x, 0);
        Part* b = Add(1, x, -3);
        x += 20;
        Rope* rope = Tie(a, b, c.type);
        EXPECT_FLOAT_EQ(rope->GetData()->maxDistance, 3);
        EXPECT_EQ(rope->GetBodies().first, Body(a));
        EXPECT_EQ(rope->GetBodies().second, Body(b));
        ASSERT_EQ(a->ropes.size(), 1u);
        ASSERT_EQ(b->ropes.size(), 1u);
        Joint2D* j = rope->ropeJoint.get();
        ASSERT_NE(j, nullptr);
        // The joint sits on the first part's object and points at the second, so a rope that ends
        // has to remove it from there.
        EXPECT_EQ(j->object(), Body(a)->object());
        EXPECT_EQ(j->connectedBody(), Body(b));
        EXPECT_TRUE(j->enableCollision());
        if (c.spring) {
            auto* s = dynamic_cast<SpringJoint2D*>(j);
            ASSERT_NE(s, nullptr) << int(c.type);
            EXPECT_FLOAT_EQ(s->distance(), 3);
            EXPECT_FALSE(s->autoConfigureDistance());
            if (c.frequency > 0) {
                EXPECT_FLOAT_EQ(s->frequency(), c.frequency);
            }
        } else {
            auto* dj = dynamic_cast<DistanceJoint2D*>(j);
            ASSERT_NE(dj, nullptr) << int(c.type);
            EXPECT_FLOAT_EQ(dj->distance(), 3);
            EXPECT_EQ(dj->maxDistanceOnly(), c.maxOnly);
            EXPECT_FALSE(dj->autoConfigureDistance());
        }
    }
}

TEST_F(RopeTest, EachKindHoldsPushesOrGoesSlackAsItShould) {
    struct Case {
        const char* what;
        RopeType type;
        float length;       // negative: as long as the knots are apart (3)
        float pushUp;       // velocity given to the lower part, units per second
        float least, most;  // where the distance between the parts ends up
    };
    // All pairs start 3 apart. A rope pushed at 5 must close by at least 0.3 to come under 2.7, a
    // bar must stay within 0.05 of 3, and a spring of length 5 must have opened to at least 3.3.
    const Case cases[] = {
        {"a rope stops a pull at its length", RopeType::Rope, -1, -20, 0, 3.05f},
        {"a chain stops a pull at its length", RopeType::Chain, -1, -20, 0, 3.05f},
        {"a rope goes slack when pushed", RopeType::Rope, -1, 5, 0, 2.7f},
        {"a chain goes slack when pushed", RopeType::Chain, -1, 5, 0, 2.7f},
        {"a bar pushes back", RopeType::Bar, -1, 5, 2.95f, 3.05f},
        {"a bar stops a pull", RopeType::Bar, -1, -20, 2.95f, 3.05f},
        {"an elastic shorter than its length pulls nothing", RopeType::Elastic, 5, 0, 2.99f, 3.01f},
        {"a spring pushes out to its length", RopeType::Spring, 5, 0, 3.3f, 100},
    };
    float x = 0;
    for (const Case& c : cases) {
        Part* a = Add(1, x, 0);
        Part* b = Add(1, x, -3);
        x += 20;
        Rope* rope = Tie(a, b, c.type, c.length);
        Play(a);
        EXPECT_EQ(b->playState, PlayState::Play) << c.what << ": the rope shares the play state";
        Step();
        Body(b)->SetVelocity({0, c.pushUp});
        Body(a)->SetVelocity({0, 0});
        Step(12);
        float d = Apart(a, b);
        EXPECT_GE(d, c.least) << c.what;
        EXPECT_LE(d, c.most) << c.what;
        if (c.type == RopeType::Elastic) {
            // At about 3 apart the elastic of length 5 is slack, and its joint is switched off so
            // that it cannot push the parts outwards.
            EXPECT_FALSE(rope->ropeJoint->enabled()) << c.what;
        }
    }
}

TEST_F(RopeTest, AnElasticPullsOnceStretchedPastItsLength) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 0, -3);
    // Length 2 with the knots 3 apart means stretched by 1. The world stays paused, so the parts
    // do not move and one step is enough to set the joint.
    Rope* rope = Tie(a, b, RopeType::Elastic, 2);
    Step();
    EXPECT_TRUE(rope->ropeJoint->enabled());
}

TEST_F(RopeTest, AMissingPartIsLoggedAndTheRopeStaysUnbuilt) {
    Part* a = Add(1, 0, 0);
    auto d = std::make_shared<RopeData>();
    d->part_a_id = a->partData->pid;
    // No part has this identifier, so one end is found and the other is not. The found end must be
    // left without a joint or an entry in its ropes.
    d->part_b_id = 98765;
    Object* o = scene.Instantiate(prefabs->RopePrefab);
    auto* rope = o->GetComponent<Rope>();
    test::LogCapture log;
    rope->BuildFromData(d);
    EXPECT_TRUE(log.Contains("Missing 1 or more parts"));
    EXPECT_EQ(rope->ropeJoint.get(), nullptr);
    EXPECT_EQ(Body(a)->object()->GetComponent<Joint2D>(), nullptr);
    EXPECT_TRUE(a->ropes.empty());
    Step();  // an unbuilt rope neither draws nor ends itself
}

TEST_F(RopeTest, EveryWayARopeEndsDropsItsRecordIdentifierAndJoint) {
    struct Case {
        const char* what;
        void (*end)(RopeTest&, Part* a, Part* b, Rope* r);
    };
    const Case cases[] = {
        {"its first part destroyed", [](RopeTest&, Part* a, Part*, Rope*) { a->DoDestroy(); }},
        {"its second part destroyed", [](RopeTest&, Part*, Part* b, Rope*) { b->DoDestroy(); }},
        {"its body gone",
         [](RopeTest&, Part*, Part* b, Rope*) { b->scene()->Destroy(b->partBodies[0]->object()); }},
        {"cut", [](RopeTest&, Part*, Part*, Rope* r) { r->CutAt(); }},
        {"erased", [](RopeTest&, Part*, Part*, Rope* r) { r->Remove(); }},
    };
    for (const Case& c : cases) {
        Part* a = Add(1, 0, 0);
        Part* b = Add(1, 0, -3);
        Rope* rope = Tie(a, b, RopeType::Rope);
        // Copied now, because the rope is gone by the time the identifier is looked up again.
        const int id = rope->GetData()->rope_id;
        ASSERT_EQ(world->usedIds.count(id), 1u);
        c.end(*this, a, b, rope);
        // Gives the rope steps in which to notice a lost part or body, and the scene time to
        // remove what was destroyed.
        Step(2);
        EXPECT_TRUE(world->ropesDataList.empty()) << c.what;
        EXPECT_EQ(world->usedIds.count(id), 0u) << c.what;
        EXPECT_TRUE(scene.FindAll<Rope>().empty()) << c.what;
        for (Part* p : world->Parts()) {
            EXPECT_TRUE(p->ropes.empty()) << c.what;
            for (auto& rb : p->partBodies)
                if (rb) {
                    EXPECT_EQ(rb->object()->GetComponent<Joint2D>(), nullptr) << c.what;
                }
        }
        for (Part* p : world->Parts()) p->DoDestroy();
        Step();
    }
}

TEST_F(RopeTest, AZeroScaleFromAFileStillTiesAtTheKnot) {
    struct Case {
        Vector3 scale;
        Vector2 anchor;
    };
    SerializableVector3 offset(0.5f, -0.25f, 0);
    const float inf = INFINITY;
    // The anchor is the negated offset divided by the scale: -0.5 / 2 = -0.25 and 0.25 / 0.5 =
    // 0.5. A scale of zero, infinity or NaN is of no use as a divisor, so it counts as 1 and gives
    // the same anchor as the first case.
    const Case cases[] = {{{1, 1, 1}, {-0.5f, 0.25f}},
                          {{2, 0.5f, 1}, {-0.25f, 0.5f}},
                          {{0, 0, 0}, {-0.5f, 0.25f}},
                          {{inf, NAN, 1}, {-0.5f, 0.25f}}};
    for (const Case& c : cases) {
        Vector2 a = RopeData::JointAnchor(&offset, c.scale);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
        EXPECT_FLOAT_EQ(a.x, c.anchor.x);
        EXPECT_FLOAT_EQ(a.y, c.anchor.y);
    }
    // Both numbers are finite and the scale is not zero, yet 3e38 / 1e-30 overflows a float. The
    // result still has to be finite; which value it takes is left open.
    SerializableVector3 huge(3e38f, -3e38f, 0);
    Vector2 a = RopeData::JointAnchor(&huge, {1e-30f, 1e-30f, 1});
    EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
}

TEST_F(RopeTest, EachKindHasItsOwnCordAndOnlyTheRopeShowsKnots) {
    std::vector<std::pair<float, float>> looks;
    for (RopeType t :
         {RopeType::Rope, RopeType::Chain, RopeType::Elastic, RopeType::Bar, RopeType::Spring}) {
        Part* a = Add(1, 0, 0);
        Part* b = Add(1, 0, -3);
        Rope* rope = Tie(a, b, t);
        Step();
        auto* line = rope->object()->GetComponent<LineRenderer>();
        MeshRenderer* cord = rope->cord_renderer.get();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(cord, nullptr);
        bool coil = t == RopeType::Spring;
        // The spring coils as a line; the others draw a patterned strip instead.
        EXPECT_EQ(line->visible, coil) << int(t);
        EXPECT_EQ(cord->visible, !coil) << int(t);
        if (coil) {
            ASSERT_GT(line->positions.size(), 2u);
            EXPECT_NEAR(line->positions.front().y, 0, 1e-3f);
            EXPECT_NEAR(line->positions.back().y, -3, 1e-3f);
            EXPECT_LT(line->positions.front().z, 0) << "in front of the parts";
            // Red and twice green make one number, so cords of equal width still count as
            // different when their colours differ in it.
            looks.push_back({line->startWidth, line->startColor.r + 2 * line->startColor.g});
        } else {
            // From knot 1, two units per y scale, pointing at knot 2 and in front of the parts.
            const Transform& tc = cord->object()->transform;
            Vector3 from = tc.position();
            // A cord 3 long has a y scale of 1.5, so the local point -2 lands at 1.5 * -2 = -3, on
            // knot 2.
            Vector3 end = tc.TransformPoint({0, -2, 0});
            EXPECT_NEAR(from.y, 0, 1e-3f);
            EXPECT_NEAR(end.x, 0, 1e-3f);
            EXPECT_NEAR(end.y, -3, 1e-3f);
            EXPECT_LT(from.z, 0);
            Material* m = cord->material().get();
            ASSERT_NE(m, nullptr);
            ASSERT_NE(m->mainTexture, nullptr) << "patterned";
            // The pattern repeats along the cord (one tile per two units), except on a band,
            // whose pattern stretches with it.
            EXPECT_FLOAT_EQ(m->mainTextureScale.y, 1.5f);
            looks.push_back({tc.localScale().x, m->color.r + 2 * m->color.g});
        }
        for (MeshRenderer* knot : {rope->knot1_renderer.get(), rope->knot2_renderer.get()}) {
            ASSERT_NE(knot, nullptr);
            EXPECT_EQ(knot->visible, t == RopeType::Rope) << "knot markers on the plain rope only";
        }
        EXPECT_NEAR(rope->knot2_renderer->object()->transform.position().y, -3, 1e-3f);
        for (Part* p : world->Parts()) p->DoDestroy();
        Step();
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_NE(looks[i], looks[j]) << i << " " << j;
}

TEST_F(RopeTest, ARopesPatternRepeatsAlongItsLengthAndABandsStretches) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 0, -3);
    Part* c = Add(1, 20, 0);
    Part* d = Add(1, 20, -3);
    Rope* rope = Tie(a, b, RopeType::Rope);
    Rope* band = Tie(c, d, RopeType::Elastic);
    Step();
    // Moved directly while the world is paused, so no joint pulls the parts back. At 5 apart the
    // rope shows 5 / 2 = 2.5 tiles; the band keeps the 3 / 2 = 1.5 of its length, and only its
    // scale grows to 5 / 2 = 2.5.
    Body(b)->SetPosition({0, -5});
    Body(d)->SetPosition({20, -5});
    Step();
    EXPECT_FLOAT_EQ(rope->cord_renderer->material()->mainTextureScale.y, 2.5f);
    EXPECT_FLOAT_EQ(band->cord_renderer->material()->mainTextureScale.y, 1.5f);
    EXPECT_NEAR(band->cord_renderer->object()->transform.localScale().y, 2.5f, 1e-3f);
}

TEST_F(RopeTest, TheEraseToolsTestFindsTheCordAndNothingBesideIt) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 4, 0);
    Rope* rope = Tie(a, b, RopeType::Bar);
    Step();
    // The bar runs from x 0 to 4 and is probed with a radius of 0.1. At y 0.15 it is still touched
    // because the cord's own thickness counts as well; at x 4.1 the radius alone bridges the gap
    // past the end.
    struct Case {
        Vector2 p;
        bool touches;
    } cases[] = {{{2, 0}, true},      {{2, 0.15f}, true}, {{2, 0.5f}, false},
                 {{-0.5f, 0}, false}, {{4.1f, 0}, true},  {{6, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rope->Touches(c.p, 0.1f), c.touches) << c.p.x << ", " << c.p.y;
}

TEST_F(RopeTest, KnotOffsetsFollowATurnedBody) {
    // Offset: (body position - knot) in the body's unturned frame; the knot comes back from it.
    Vector3 knot{2, 1, 0};
    // Position minus knot is (1, 1) - (2, 1) = (-1, 0); turning that back by 90 degrees gives (0,
    // 1). KnotPoint reverses it: (0, 1) turned by 90 is (-1, 0), and (1, 1) - (-1, 0) = (2, 1).
    auto off = RopeData::AnchorOffset({1, 1}, 90, knot);
    EXPECT_NEAR(off->x, 0, 1e-5f);
    EXPECT_NEAR(off->y, 1, 1e-5f);
    Vector2 back = RopeData::KnotPoint(off.get(), {1, 1}, 90);
    EXPECT_NEAR(back.x, 2, 1e-5f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
}

}  // namespace
}  // namespace bw
