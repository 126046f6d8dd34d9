// Parent-child placement: world values follow the chain, both ways.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Compares per axis with a tolerance of 1e-4, since rotations built from floats rarely give exact
// values.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildFollowsParentPoseAndScale) {
    Scene scene;
    Object* p = scene.CreateObject("p");
    Object* c = scene.CreateObject("c", p);
    p->transform.SetPosition({10, 0, 0});
    p->transform.SetEulerAngles({0, 0, 90});
    p->transform.SetLocalScale({2, 2, 1});
    c->transform.SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), the 90
    // degree turn about z makes it (0,2,0), and the parent's position moves it to (10,2,0).
    ExpectNear(c->transform.position(), {10, 2, 0});
    EXPECT_NEAR(c->transform.eulerAngles().z, 90, 1e-3f);
    ExpectNear(p->transform.InverseTransformPoint(c->transform.position()), {1, 0, 0});
    c->transform.SetPosition({0, 0, 0});
    // Setting a world position runs the chain backwards: the origin is (-10,0,0) from the parent,
    // turning back by 90 degrees gives (0,10,0), and halving gives (0,5,0).
    ExpectNear(c->transform.localPosition(), {0, 5, 0});
}

TEST(Transform, ReparentKeepsWorldPose) {
    Scene scene;
    Object* p = scene.CreateObject("p");
    p->transform.SetPosition({3, 4, 0});
    p->transform.SetEulerAngles({0, 0, 30});
    Object* c = scene.CreateObject("c");
    c->transform.SetPosition({1, 1, 0});
    // SetParent rewrites the local pose so that the world pose stands, here against a parent both
    // moved and turned by 30 degrees. Passing null detaches the child under the same rule.
    c->SetParent(p);
    ExpectNear(c->transform.position(), {1, 1, 0});
    EXPECT_NEAR(c->transform.eulerAngles().z, 0, 1e-3f);
    c->SetParent(nullptr);
    ExpectNear(c->transform.position(), {1, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{0, 0, 270}, Vector3{30, 60, 10}, Vector3{10, 200, 300}}) {
        Quaternion q = Quaternion::Euler(e);
        // The rotations are compared, not the angles, because different angle triples can describe
        // the same rotation.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Transform, LookAtTurnsForwardToTarget) {
    Scene scene;
    Object* o = scene.CreateObject();
    o->transform.SetPosition({0, 0, -10});
    // The target differs from the object's position by (5,0,0), so forward becomes the unit x axis
    // while up stays on y.
    o->transform.LookAt({5, 0, -10});
    ExpectNear(o->transform.forward(), {1, 0, 0});
    ExpectNear(o->transform.up(), {0, 1, 0});
}

TEST(Transform, RotateInSelfAndWorldSpace) {
    Scene scene;
    Object* o = scene.CreateObject();
    // A turn about world z after a yaw spins the forward axis; about local z it spins in place.
    o->transform.SetEulerAngles({0, 90, 0});
    // The yaw has put forward on world x, so this turn carries it to y. Right lies along the z
    // axis and does not move.
    o->transform.Rotate({0, 0, 1}, 90, Space::World);
    ExpectNear(o->transform.forward(), {0, 1, 0});
    ExpectNear(o->transform.right(), {0, 0, -1});
    o->transform.SetEulerAngles({0, 90, 0});
    o->transform.Rotate({0, 0, 1}, 90, Space::Self);
    ExpectNear(o->transform.forward(), {1, 0, 0});
    ExpectNear(o->transform.up(), {0, 0, 1});
}

TEST(Scene, FindsComponentsInCreationOrderAndAlongTheHierarchy) {
    struct A : Component {};
    struct B : A {};
    Scene scene;
    Object* root = scene.CreateObject("root");
    Object* mid = scene.CreateObject("mid", root);
    Object* leaf = scene.CreateObject("leaf", mid);
    A* a = root->AddComponent<A>();
    B* b = leaf->AddComponent<B>();
    EXPECT_EQ(scene.FindAll<A>(), (std::vector<A*>{a, b}));
    // The upward search starts at the object itself, so leaf finds its own B, which also counts as
    // an A. mid has none and goes on to root.
    EXPECT_EQ(leaf->GetComponentInParent<A>(), b);
    EXPECT_EQ(mid->GetComponentInParent<A>(), a);
    EXPECT_EQ(root->GetComponentInChildren<B>(), b);
    EXPECT_EQ(root->FindChild("leaf"), leaf);
    // Switching off mid also hides leaf, which lies below it, from the default search; passing
    // true brings inactive objects back in.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<B>(true), b);
}

TEST(Scene, InstantiateRunsTheFactoryOnANamedObject) {
    Scene scene;
    // The factory captures nothing and reaches the scene through the object it is given, so one
    // template can be instantiated repeatedly.
    Template t{"Crate", [](Object& o) {
                   o.tag = "Part";
                   o.SetLayer(16);
                   Object* c = o.scene()->CreateObject("lid", &o);
                   c->transform.SetLocalPosition({0, 1, 0});
               }};
    Object* a = scene.Instantiate(t, {5, 0, 0});
    Object* b = scene.Instantiate(t, {-5, 0, 0});
    EXPECT_EQ(a->name, "Crate");
    EXPECT_EQ(a->tag, "Part");
    EXPECT_EQ(a->layer(), 16);
    // The lid is placed in local space, so it follows its own crate: (-5,0,0) plus (0,1,0).
    ExpectNear(b->FindChild("lid")->transform.position(), {-5, 1, 0});
    EXPECT_NE(a->FindChild("lid"), b->FindChild("lid"));
}

}  // namespace
}  // namespace bw
