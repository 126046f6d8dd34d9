/*
 * Gives physics tests a scene, a reference to its 2D world and builders for bodies, plus a
 * component that records callbacks. A test builds objects, reaches their bodies to set speeds or
 * forces, then advances time through fixed steps and reads the results. The scene and the physics
 * reference belong to each test instance, so nothing built in one test reaches the next. Attached
 * to an object, the recorder keeps counts and an ordered text log to compare after stepping.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace bw::test {

/// A scene with 2D physics and builders for the bodies the tests drop, push and join.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(Physics2D::Of(scene)) { Log::SetQuiet(true); }
    ~PhysicsTest() override { Log::SetQuiet(false); }

    // A static box gets a collider but no Rigidbody2D, so Body must not be relied on for it. The
    // other types get the body first, then the collider.
    Object* Box(Vector2 pos, Vector2 size = {1, 1},
                RigidbodyType2D type = RigidbodyType2D::Dynamic, const std::string& name = "box") {
        Object* o = scene.CreateObject(name);
        o->transform.SetPosition(Vector3(pos));
        if (type != RigidbodyType2D::Static) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBodyType(type);
        }
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    Object* Ball(Vector2 pos, float radius = 0.5f, const std::string& name = "ball") {
        Object* o = scene.CreateObject(name);
        o->transform.SetPosition(Vector3(pos));
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    Object* Ground(float y = 0, float width = 40) {
        // The box is 1 high and centred half a unit lower, so its top face lies exactly at y; a
        // unit box resting on Ground() has its centre at 0.5.
        return Box({0, y - 0.5f}, {width, 1}, RigidbodyType2D::Static, "ground");
    }
    static Rigidbody2D* Body(Object* o) { return o->GetComponent<Rigidbody2D>(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) scene.RunFixedStep();
    }
    float dt() const { return scene.time.fixedDeltaTime; }

    // Must stay declared before physics, whose initializer takes this scene.
    Scene scene;
    Physics2D& physics;
};

/// Counts the trigger and collision callbacks its object receives.
class Recorder : public Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<std::string> log;
    Collision2D firstCollision;
    void OnTriggerEnter2D(Collider2D& o) override { ++triggerEnter; log.push_back("enter " + o.object()->name); }
    void OnTriggerStay2D(Collider2D&) override { ++triggerStay; }
    void OnTriggerExit2D(Collider2D& o) override { ++triggerExit; log.push_back("exit " + o.object()->name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The post-increment is 0 on the first hit alone, so later hits are counted but leave the
        // stored collision as it was.
        if (collisionEnter++ == 0) firstCollision = c;
        log.push_back("hit " + c.collider->object()->name);
    }
    void OnCollisionStay2D(const Collision2D&) override { ++collisionStay; }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++collisionExit;
        log.push_back("left " + c.collider->object()->name);
    }
};

}  // namespace bw::test
