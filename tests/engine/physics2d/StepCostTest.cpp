// What a step may skip without changing what players see: contacts nobody listens to, bodies
// at rest, and the time-of-impact search while nothing is fast.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace bw::test {
namespace {

// Hears first touches only, like the impact sounds on every part.
class EnterOnly : public Component {
public:
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

class StepCostTest : public PhysicsTest {};

TEST_F(StepCostTest, StaysAreVisitedOnlyWhereSomeoneTakesThem) {
    Ground();
    std::vector<Object*> row;
    std::vector<EnterOnly*> ears;
    for (int i = 0; i < 10; ++i) {
        row.push_back(Box({i * 1.5f - 7, 0.5f}));
        ears.push_back(row.back()->AddComponent<EnterOnly>());
    }
    Step(30);
    for (EnterOnly* e : ears) EXPECT_EQ(e->enters, 1);
    EXPECT_GE(physics.contactCount(), 10);
    EXPECT_EQ(physics.listenedPairs(), 0u) << "nobody takes stays of a resting row";

    // A listener that arrives while the box already rests on the ground hears the stays.
    auto* late = row[3]->AddComponent<Recorder>();
    Body(row[3])->WakeUp();
    Step(2);
    EXPECT_EQ(physics.listenedPairs(), 1u);
    EXPECT_GE(late->collisionStay, 1);
    EXPECT_EQ(late->collisionEnter, 0) << "it met the ground before anyone listened";
    // And when it leaves, nothing is visited any more.
    scene.Destroy(late);
    scene.RemoveDestroyed();
    Step();
    EXPECT_EQ(physics.listenedPairs(), 0u);
    // Lifting a box off the ground ends its contact without a word to the enter-only ears.
    Body(row[5])->SetPosition({row[5]->transform.position().x, 3});
    Step(80);
    EXPECT_EQ(ears[5]->enters, 2) << "landing again is a new first touch";
}

TEST_F(StepCostTest, RestingBodiesSleepThoughTheirSettingsAreWrittenEveryStep) {
    Ground();
    Object* box = Box({0, 0.5f});
    Rigidbody2D* rb = Body(box);
    for (int i = 0; i < 150; ++i) {
        // What a part does every step for the air around it.
        rb->SetGravityScale(1);
        rb->SetDrag(0.05f);
        rb->SetAngularDrag(0.05f);
        Step();
    }
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FALSE(physics.continuousInLastStep());
    rb->SetGravityScale(0.5f);
    EXPECT_TRUE(rb->IsAwake()) << "a real change still wakes it";
}

TEST_F(StepCostTest, FastBallsDoNotTunnelThroughThinBeams) {
    struct Case {
        const char* what;
        RigidbodyType2D beam;
        bool bullet;
    } cases[] = {
        {"a shot (bullet) ball against a free-floating beam", RigidbodyType2D::Dynamic, true},
        {"a plain ball against a fixed beam", RigidbodyType2D::Static, false},
        {"a shot ball against a fixed beam", RigidbodyType2D::Static, true},
    };
    for (const Case& c : cases) {
        Scene s;
        Physics2D& p = Physics2D::Of(s);
        p.SetGravity({0, 0});
        Object* beam = s.CreateObject("beam");
        beam->transform.SetPosition({5, 0, 0});
        if (c.beam != RigidbodyType2D::Static)
            beam->AddComponent<Rigidbody2D>()->SetBodyType(c.beam);
        beam->AddComponent<BoxCollider2D>()->SetSize({0.1f, 4});
        Object* ball = s.CreateObject("ball");
        ball->transform.SetPosition({0, 0, 0});
        auto* rb = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        rb->SetBullet(c.bullet);
        rb->SetVelocity({90, 0});  // 1.8 units a step: far more than ball and beam are thick
        bool searched = false;
        for (int i = 0; i < 20; ++i) {
            s.RunFixedStep();
            searched = searched || p.continuousInLastStep();
            ASSERT_LT(ball->transform.position().x, beam->transform.position().x)
                << c.what << ": passed through in step " << i;
        }
        EXPECT_TRUE(searched) << c.what;
    }
}

// A restore hands every part its material and density again. Values its shapes already carry
// keep the shapes and their contacts; a different value, or the same material changed in
// place, still reaches the world.
TEST_F(StepCostTest, GivingShapesTheirOwnMaterialOrDensityAgainKeepsThem) {
    struct Case {
        const char* what;
        float friction, bounciness;  // of the material given
        bool sameObject;             // the collider's own material, changed in place
        float density;
        bool rebuilt;
    };
    const Case cases[] = {
        {"its own material and density", 0.3f, 0.1f, true, 2, false},
        {"another material of the same values", 0.3f, 0.1f, false, 2, false},
        {"its own material with a new friction", 0.9f, 0.1f, true, 2, true},
        {"its own material with a new bounciness", 0.3f, 0.5f, true, 2, true},
        {"another material of new values", 0.05f, 0.1f, false, 2, true},
        {"a new density", 0.3f, 0.1f, true, 5, false},
    };
    for (const Case& c : cases) {
        Scene s;
        Object* g = s.CreateObject("ground");
        g->transform.SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({40, 1});
        Object* box = s.CreateObject("box");
        box->transform.SetPosition({0, 0.5f, 0});
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->SetUseAutoMass(true);
        auto* col = box->AddComponent<BoxCollider2D>();
        auto own = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.3f, 0.1f});
        col->SetSharedMaterial(own);
        col->SetDensity(2);
        auto* ears = box->AddComponent<Recorder>();
        for (int i = 0; i < 10; ++i) s.RunFixedStep();
        ASSERT_EQ(ears->collisionEnter, 1) << c.what;
        ASSERT_EQ(col->shapeCount(), 1) << c.what;
        float massBefore = rb->mass();

        std::shared_ptr<PhysicsMaterial2D> given = own;
        if (c.sameObject)
            *own = PhysicsMaterial2D{c.friction, c.bounciness};
        else
            given =
                std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{c.friction, c.bounciness});
        col->SetSharedMaterial(given);
        col->SetDensity(c.density);
        s.RunFixedStep();

        EXPECT_EQ(col->sharedMaterial(), given) << c.what;
        ASSERT_EQ(col->shapeCount(), 1) << c.what;
        const b2Fixture* after = col->fixtures()[0];
        EXPECT_FLOAT_EQ(after->GetFriction(), c.friction) << c.what;
        EXPECT_FLOAT_EQ(after->GetRestitution(), c.bounciness) << c.what;
        EXPECT_FLOAT_EQ(after->GetDensity(), c.density) << c.what;
        EXPECT_NEAR(rb->mass(), massBefore * c.density / 2, 1e-4f) << c.what;
        // A kept shape keeps its contact (a rebuilt one is a new shape that meets the ground
        // again).
        EXPECT_EQ(ears->collisionExit, c.rebuilt ? 1 : 0) << c.what;
        EXPECT_EQ(ears->collisionEnter, c.rebuilt ? 2 : 1) << c.what;
    }
}

}  // namespace
}  // namespace bw::test
