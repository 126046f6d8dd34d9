#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/simple/SimpleParts.h"
#include "tests/support/Scenarios.h"

namespace bw::test {

constexpr int kMetalBeam = 0;  // 4 × 0.5
constexpr int kWheel = 19;     // diameter 2

/// The world core of a scene with live joints installed.
inline WorldController* BuildJointWorld(Scene& scene) {
    auto* world = AddWorld(scene).world;
    JointSystem::Install(*world);
    scene.Frame(0.02f);
    return world;
}

/// A world without a screen, where joints are made as the joint tool makes them.
class JointsFixture : public ::testing::Test {
protected:
    JointsFixture() { world = BuildJointWorld(scene); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(0.02f);
    }
    Part* Add(int index, float x, float y, float degrees = 0) {
        Part* p = world->CreatePart(index, {x, y, 0}, Quaternion::Euler({0, 0, degrees}));
        Step();
        return p;
    }
    /// What the joint tool passes on for a press at `p`: every solid part collider and its body.
    std::shared_ptr<JointData> Tap(Vector2 p, NewJointType type = NewJointType::Screw) {
        std::vector<Rigidbody2D*> bodies;
        std::vector<Collider2D*> colliders;
        for (Collider2D* c : Physics2D::Of(scene).OverlapPointAll(p)) {
            if (c->isTrigger() || !c->object()->GetComponentInParent<Part>()) continue;
            colliders.push_back(c);
            bodies.push_back(c->attachedRigidbody());
        }
        return JointHelper::CreateJoint(scene, type, bodies, colliders, p);
    }
    std::vector<HingeJoint2D*> Hinges() { return scene.FindAll<HingeJoint2D>(); }
    static Rigidbody2D* Body(Part* p) { return p->partBodies.at(0).get(); }
    JointSystem& Joints() { return *JointSystem::Get(); }

    Scene scene;
    WorldController* world = nullptr;
};

}  // namespace bw::test
