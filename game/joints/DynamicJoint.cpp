/*
 * Runs the visible and breakable side of one joint and takes the joint apart when it is lost.
 * Awake builds the collider, fan and disc and starts WatchHinges, which idles until SetData
 * supplies a record. From then on it checks each frame that the joint system still names this
 * component for the record and that no hinge is gone. Removal goes through Dismantle, whether it
 * starts in DestroySelf or in OnDestroy, and its flag lets the work run once.
 */
#include "game/joints/DynamicJoint.h"

#include <cmath>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/JointSystem.h"
#include "game/parts/common/PartMeshes.h"

namespace bw {

namespace {

constexpr float kFanRadius = 0.1f;
constexpr float kFanStep = 4;  // degrees
constexpr int kFanSteps = 90;
// The disc's mesh radius; at the disc's local scale of 0.01 it is 0.08 units wide in the world.
constexpr float kDiscRadius = 8;

std::shared_ptr<Material> Unlit(Color c, const char* name) {
    auto m = std::make_shared<Material>(c, name);
    m->lit = false;
    return m;
}

// Zero yields 1 instead of infinity, so a flattened axis cannot put an infinite scale on the disc.
float SafeInverse(float v) { return v != 0 ? 1.f / v : 1.f; }

}  // namespace

// Starts and ends at the origin, so the line closes into a slice. Limits of 10 and 20 keep the
// steps 12, 16 and 20, five points in all; limits of 0 and 360 keep all 90 steps, 92 points. Angle
// 0 points straight down and 90 points along +x.
std::vector<Vector3> DynamicJoint::FanPoints(float limitLow, float limitHigh) {
    std::vector<Vector3> out;
    out.push_back({0, 0, 0});
    for (int i = 0; i < kFanSteps; ++i) {
        float deg = kFanStep * static_cast<float>(i);
        if (deg < limitLow || deg > limitHigh) continue;
        float a = deg * 3.14159265358979f / 180.f;
        // (0, -r) turned by a about z.
        out.push_back({kFanRadius * std::sin(a), -kFanRadius * std::cos(a), 0});
    }
    out.push_back({0, 0, 0});
    return out;
}

void DynamicJoint::Awake() {
    Object& o = *object();
    // An existing tag or collider is kept, so a joint object that was set up beforehand is not
    // changed.
    if (o.tag.empty()) o.tag = "Joint";
    // What the joint tool finds when a press lands on the joint; weightless, it never moves a body.
    if (!o.GetComponent<Collider2D>()) {
        auto* c = o.AddComponent<CircleCollider2D>();
        c->SetRadius(0.15f);
        c->SetTrigger(true);
        c->SetDensity(0);
    }
    Object* range = scene()->CreateObject("Angle Range", &o);
    range->transform.SetLocalPosition({0, 0, -0.01f});
    auto* line = range->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetWidth(0.015f);
    line->sharedMaterial = Unlit({1, 0.85f, 0.2f, 1}, "Joint Range");
    lineRenderer = line;

    Object* disc = scene()->CreateObject("Joint Disc", &o);
    disc->transform.SetLocalPosition({0, 0, -0.02f});
    auto* mr = disc->AddComponent<MeshRenderer>();
    mr->mesh = PartMeshes::Fan(PartMeshes::RegularPolygon(16, kDiscRadius));
    mr->sharedMaterial = Unlit({0.9f, 0.2f, 0.15f, 1}, "Joint Disc");
    circlePlane = disc;
    StartTask(WatchHinges());
}

void DynamicJoint::SetData(std::shared_ptr<JointData> joint) {
    jointData = std::move(joint);
    // Repeats the current display state so that a visible fan takes the new record's limits; a
    // hidden one is recomputed when it is next shown.
    DisplayHandles(_displayHandles);
}

void DynamicJoint::DisplayHandles(bool show) {
    _displayHandles = show;
    if (show) CalculateAngularBoundsDisplay();
    if (lineRenderer) lineRenderer->visible = show;
    if (circlePlane) circlePlane->SetActive(show);
}

void DynamicJoint::CalculateAngularBoundsDisplay() {
    if (circlePlane) {
        // Divides out the scale of this object and of its direct parent, but not of anything
        // higher. With an own scale of 1 and a parent scale of 2 the disc gets 0.005, which the
        // parent doubles back to 0.01.
        Vector3 own = transform().localScale();
        Transform* parent = transform().parent();
        Vector3 up = parent ? parent->localScale() : Vector3{1, 1, 1};
        circlePlane->transform.SetLocalScale({0.01f * SafeInverse(own.x) * SafeInverse(up.x),
                                              0.01f * SafeInverse(own.y) * SafeInverse(up.y),
                                              0.01f * SafeInverse(own.z) * SafeInverse(up.z)});
    }
    if (!lineRenderer) return;
    // Without a record the fan shows the full circle.
    float low = jointData ? jointData->_limitLow : 0,
          high = jointData ? jointData->_limitHigh : 360;
    lineRenderer->SetPositions(FanPoints(low, high));
}

void DynamicJoint::SetBreakable(bool breakable) {
    JointSystem* js = JointSystem::Get();
    if (!js || !jointData) return;
    for (HingeJoint2D* h : js->GetAllHingeJoints(*jointData)) {
        if (!h) continue;
        Rigidbody2D* other = h->connectedBody();
        // The strength follows the connected body's mass: at 2500 per kilogram, a body of 2 kg
        // gives 5000 for both force and torque.
        float strength = breakable ? (other ? other->mass() : 0.f) * JointSystem::kBreakPerKg
                                   : JointSystem::kHeldStrength;
        h->breakForce = strength;
        h->breakTorque = strength;
    }
}

void DynamicJoint::ForceSettings() {
    if (JointSystem* js = JointSystem::Get(); js && jointData) js->SettingsChanged(*jointData);
}

void DynamicJoint::DestroySelf() {
    Dismantle();
    scene()->Destroy(object());
}

void DynamicJoint::Dismantle() {
    if (dismantled_) return;
    // Set before any work, because DestroySelf also destroys the object, whose OnDestroy calls
    // this again.
    dismantled_ = true;
    JointSystem* js = JointSystem::Get();
    // A record rebuilt by a restore belongs to its new object; this one only goes away.
    if (!js || !jointData || js->GetDynamicJoint(*jointData) != this) return;
    auto* world = WorldController::instance;
    if (world) world->RemoveUsedID(jointData->joint_id);
    for (auto& pair : jointData->part_pair_list) {
        if (!pair) continue;
        if (world) world->RemoveUsedID(pair->joint_pair_id);
        if (Part* a = js->FirstPart(*pair)) a->RemoveJointPair(pair);
        if (Part* b = js->SecondPart(*pair)) b->RemoveJointPair(pair);
        js->DestroyHinge(*pair);
    }
    // Comes last: the loop above still asks the joint system for the parts and hinges of this
    // record.
    js->Forget(*jointData);
}

// The object also goes with the part it sits on; the hinges on the other parts must not stay.
void DynamicJoint::OnDestroy() { Dismantle(); }

Task DynamicJoint::WatchHinges() {
    for (;;) {
        co_await EndOfFrame();
        JointSystem* js = JointSystem::Get();
        // Awake starts this task before SetData runs, so a missing record means waiting, not a
        // lost joint. After killself is set the loop does nothing more until the object goes.
        if (!js || !jointData || killself) continue;
        // When another component has taken over the record, Dismantle stops early and only this
        // object is removed, leaving the hinges to the new owner.
        bool lost = js->GetDynamicJoint(*jointData) != this;
        for (HingeJoint2D* h : js->GetAllHingeJoints(*jointData))
            if (!h) lost = true;
        if (!lost) continue;
        killself = true;
        DestroySelf();
    }
}

}  // namespace bw
