/*
 * Binds saved joint records to the live parts, bodies, hinges and scene objects that realise them,
 * through two maps keyed by record address: one entry per pair and one per joint. BuildJoint runs
 * the whole path for a record: Setup finds the parts, MakeJointObject creates the visible object,
 * ConstructJoints adds the hinges, and SetDynamicJoint registers the object's component before its
 * settings are forced. Later changes go from the record to the hinges. The entries share ownership
 * of their records, so the address keys stay valid until Forget drops them.
 */
#include "game/joints/JointSystem.h"

#include <algorithm>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"

namespace bw {

JointSystem* JointSystem::Get() {
    auto* world = WorldController::instance;
    return world ? dynamic_cast<JointSystem*>(world->jointLinks.get()) : nullptr;
}

JointSystem& JointSystem::Install(WorldController& world) {
    if (auto* s = dynamic_cast<JointSystem*>(world.jointLinks.get())) return *s;
    auto s = std::make_unique<JointSystem>();
    // Taken before the move, which leaves `s` empty.
    JointSystem& out = *s;
    world.jointLinks = std::move(s);
    return out;
}

JointSystem::PairLinks& JointSystem::LinksFor(const std::shared_ptr<JointPartPair>& pair,
                                              const std::shared_ptr<JointData>& joint) {
    // The first call for a pair creates an empty entry and later calls return the same one, so
    // bodies and hinge already linked survive. The reference stays good while other pairs are
    // added, since an unordered_map does not move its elements.
    PairLinks& l = pairs_[pair.get()];
    l.record = pair;
    // A null joint leaves an earlier binding as it was.
    if (joint) l.jointData = joint;
    return l;
}

JointSystem::PairLinks* JointSystem::Links(const JointPartPair& pair) {
    auto it = pairs_.find(&pair);
    return it == pairs_.end() ? nullptr : &it->second;
}

void JointSystem::Setup(const std::shared_ptr<JointData>& joint) {
    if (!joint) return;
    auto* world = WorldController::instance;
    for (auto& pair : joint->part_pair_list) {
        if (!pair) continue;
        PairLinks& l = LinksFor(pair, joint);
        // Undoes the mark set by RemovePair, so a record that is built again has its hinges
        // reported by GetAllHingeJoints.
        l.removed = false;
        l.part_a = world ? world->GetPartById(pair->part_id_a) : nullptr;
        l.part_b = world ? world->GetPartById(pair->part_id_b) : nullptr;
    }
}

void JointSystem::ConstructJoints(const std::shared_ptr<JointData>& joint, Object* screwObj) {
    if (!joint) return;
    // The entry is filled before the parts are checked, so GetScrewObj finds the object even when
    // the loop below returns early.
    LiveJoint& objs = joints_[joint.get()];
    objs.joint = joint;
    objs.screwObj = screwObj;
    auto* world = WorldController::instance;
    for (auto& pair : joint->part_pair_list) {
        if (!pair) continue;
        Part* a = world ? world->GetPartById(pair->part_id_a) : nullptr;
        Part* b = world ? world->GetPartById(pair->part_id_b) : nullptr;
        if (!a || !b) {
            // The joint then lacks a hinge and removes itself after the frame.
            Log::Line("Missing 1 or more parts");
            // Hinges already added for earlier pairs stay; the pairs after this one are not
            // reached.
            return;
        }
        PairLinks& l = LinksFor(pair, joint);
        l.removed = false;
        l.part_a = a;
        l.part_b = b;
        Rigidbody2D* bodyA = a->GetBodyById(pair->body_id_a);
        Rigidbody2D* bodyB = b->GetBodyById(pair->body_id_b);
        l.bodyA = bodyA;
        l.bodyB = bodyB;
        // The pair keeps its part links but gets no hinge and is not handed to either part.
        if (!bodyA || !bodyB) continue;

        Vector2 center = joint->centerPosition ? joint->centerPosition->ToVector2() : Vector2{};
        // Runs for each pair with both bodies, so the last such pair decides the parent. With
        // pairs (1,2), (1,3) and (2,3) the object ends up under the body of part 2.
        if (screwObj) {
            Transform& t = screwObj->transform;
            // The template sets the depth that keeps the joint in front of the parts.
            float z = t.position().z;
            // Detached first, so that the unit scale set below is not multiplied by that of an
            // earlier parent.
            screwObj->SetParent(nullptr, true);
            t.SetPosition({center.x, center.y, z});
            t.SetLocalScale({1, 1, 1});
            t.SetRotation(bodyA->object()->transform.rotation());
            screwObj->SetParent(bodyA->object(), true);
        }

        HingeJoint2D* hinge = nullptr;
        // Other types get no hinge here: the pair is still registered with both parts and its
        // hinge link becomes null.
        if (joint->jointType == NewJointType::Screw || joint->jointType == NewJointType::Wheel) {
            hinge = bodyA->object()->AddComponent<HingeJoint2D>();
            hinge->SetConnectedBody(bodyB);
            hinge->SetAutoConfigureConnectedAnchor(true);
            // The tap point in body A's frame.
            hinge->SetAnchor(bodyA->GetPoint(center));
            // A screw is a hinge whose limits are 0 and 0, which leaves it no room to turn. The
            // record gets the same values because ForceJointSettings copies the record onto the
            // hinge and would otherwise overwrite them. A wheel keeps the limits its record
            // already has.
            if (joint->jointType == NewJointType::Screw) {
                hinge->SetLimits({0, 0});
                hinge->SetUseLimits(true);
                joint->_useLimits = true;
                joint->_limitLow = 0;
                joint->_limitHigh = 0;
            }
        }
        a->AddJointPartPair(pair);
        b->AddJointPartPair(pair);
        l.hingeJoint = hinge;
    }
}

// Does nothing when the pair has no entry, no hinge, or a joint record that no longer exists.
// Speed, limits and both switches come from the record, while the torque is the same constant for
// every joint.
void JointSystem::ForceJointSettings(const JointPartPair& pair) {
    PairLinks* l = Links(pair);
    if (!l || !l->hingeJoint) return;
    auto joint = l->jointData.lock();
    if (!joint) return;
    HingeJoint2D* h = l->hingeJoint.get();
    h->SetMotor({joint->_motorSpeed, kMotorTorque});
    h->SetUseMotor(joint->_useMotor);
    h->SetLimits({joint->_limitLow, joint->_limitHigh});
    h->SetUseLimits(joint->_useLimits);
}

void JointSystem::SettingsChanged(const JointData& joint) {
    for (auto& pair : joint.part_pair_list)
        if (pair) ForceJointSettings(*pair);
}

// The result runs parallel to `part_pair_list`, null pairs included, so an index fits both lists.
// Three pairs with the second one removed give {hinge, null, hinge}.
std::vector<HingeJoint2D*> JointSystem::GetAllHingeJoints(const JointData& joint) {
    std::vector<HingeJoint2D*> out;
    out.reserve(joint.part_pair_list.size());
    for (auto& pair : joint.part_pair_list) {
        PairLinks* l = pair ? Links(*pair) : nullptr;
        HingeJoint2D* h = l && !l->removed ? l->hingeJoint.get() : nullptr;
        // A hinge whose object is on its way out, or whose other body is gone, holds nothing.
        if (h && (h->object()->destroyPending() || !h->connectedBody())) h = nullptr;
        out.push_back(h);
    }
    return out;
}

void JointSystem::RemovePair(const std::shared_ptr<JointData>& joint, const JointPartPair& pair) {
    // The mark is set even when the joint is null; the hinge itself is not destroyed here.
    if (PairLinks* l = Links(pair)) l->removed = true;
    if (!joint) return;
    // The record keeps its pairs: undo steps share it, and one taken before the removal must
    // rebuild the whole joint. The joint itself cannot hold without the pair.
    if (auto* world = WorldController::instance) {
        auto& list = world->jointsDataList;
        list.erase(std::remove(list.begin(), list.end(), joint), list.end());
    }
}

void JointSystem::SetDynamicJoint(const std::shared_ptr<JointData>& joint, DynamicJoint* dj) {
    if (!joint) return;
    LiveJoint& objs = joints_[joint.get()];
    objs.joint = joint;
    objs.dynamicJoint = dj;
    // An object given earlier by ConstructJoints is kept; the component's own object only fills a
    // gap.
    if (dj && !objs.screwObj) objs.screwObj = dj->object();
}

DynamicJoint* JointSystem::GetDynamicJoint(const JointData& joint) const {
    auto it = joints_.find(&joint);
    return it == joints_.end() ? nullptr : it->second.dynamicJoint.get();
}

Object* JointSystem::GetScrewObj(const JointData& joint) const {
    auto it = joints_.find(&joint);
    return it == joints_.end() ? nullptr : it->second.screwObj.get();
}

void JointSystem::Forget(const JointData& joint) {
    if (auto* world = WorldController::instance) {
        auto& list = world->jointsDataList;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](auto& j) { return j.get() == &joint; }),
            list.end());
    }
    for (auto& pair : joint.part_pair_list)
        if (pair) pairs_.erase(pair.get());
    // Erased last, because this entry may hold the final reference to the record whose pairs were
    // just walked.
    joints_.erase(&joint);
}

Object* JointSystem::MakeJointObject(Scene& scene, Vector3 at) {
    auto* prefabs = PrefabController::instance;
    if (!prefabs || !prefabs->ScrewObjPrefab.build) {
        Log::Line("No screw template; joint not made");
        return nullptr;
    }
    Object* o = scene.Instantiate(prefabs->ScrewObjPrefab, at);
    o->transform.SetLocalScale({1, 1, 1});
    // The template may already carry the component. Adding it only when absent lets BuildJoint
    // fetch it without a check.
    if (!o->GetComponent<DynamicJoint>()) o->AddComponent<DynamicJoint>();
    return o;
}

bool JointSystem::HasLiveJoint(const JointPartPair& pair) {
    auto joint = JointOf(pair);
    if (!joint) return false;
    DynamicJoint* dj = GetDynamicJoint(*joint);
    // An object already due for destruction counts as gone, although its links are still here.
    return dj && !dj->object()->destroyPending();
}

// Falls back to the base lookup both when the pair has no entry and when the entry's record has
// expired.
std::shared_ptr<JointData> JointSystem::JointOf(const JointPartPair& pair) {
    if (PairLinks* l = Links(pair))
        if (auto j = l->jointData.lock()) return j;
    return JointLinks::JointOf(pair);
}

// Once an entry exists its part is the answer, even a null one; unlike JointOf there is no second
// try through the base class.
Part* JointSystem::FirstPart(const JointPartPair& pair) {
    if (PairLinks* l = Links(pair)) return l->part_a.get();
    return JointLinks::FirstPart(pair);
}

Part* JointSystem::SecondPart(const JointPartPair& pair) {
    if (PairLinks* l = Links(pair)) return l->part_b.get();
    return JointLinks::SecondPart(pair);
}

void JointSystem::ShowHandles(JointPartPair& pair, bool show) {
    auto joint = JointOf(pair);
    DynamicJoint* dj = joint ? GetDynamicJoint(*joint) : nullptr;
    if (dj && dj->_displayHandles != show) dj->DisplayHandles(show);
}

void JointSystem::DestroyHinge(JointPartPair& pair) {
    PairLinks* l = Links(pair);
    if (!l || !l->hingeJoint) return;
    HingeJoint2D* h = l->hingeJoint.get();
    h->scene()->Destroy(h);
}

// It does not matter which side the part was on, since the pair cannot hold without either of
// them.
void JointSystem::PartGone(JointPartPair& pair, Part& /*part*/) { RemovePair(JointOf(pair), pair); }

// Only hinges are destroyed; the record, its links and the joint object are not touched here.
void JointSystem::DestroyJoint(JointData& joint) {
    for (auto& pair : joint.part_pair_list)
        if (pair) DestroyHinge(*pair);
}

void JointSystem::BuildJoint(Scene& scene, const std::shared_ptr<JointData>& joint) {
    if (!joint) return;
    Setup(joint);
    Vector3 at = joint->centerPosition ? joint->centerPosition->ToVector3() : Vector3{};
    Object* o = MakeJointObject(scene, at);
    // Also runs with a null object, so without a screw template the hinges are still built and
    // only the steps for the object are skipped.
    ConstructJoints(joint, o);
    if (!o) return;
    auto* dj = o->GetComponent<DynamicJoint>();
    dj->SetData(joint);
    SetDynamicJoint(joint, dj);
    dj->ForceSettings();
}

std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> JointSystem::JointObjects(
    Scene& scene) {
    std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> out;
    for (DynamicJoint* dj : scene.FindAll<DynamicJoint>()) {
        // Comparing with the registered component leaves out an object that another has replaced
        // for the same record, so a record appears at most once.
        if (dj->killself || !dj->jointData || GetDynamicJoint(*dj->jointData) != dj) continue;
        out.emplace_back(dj->jointData, dj->object()->transform.position());
    }
    return out;
}

void JointSystem::DestroyAll(Scene& scene) {
    // Goes by the components in the scene and not by `joints_`, so joint objects that were never
    // registered are reached too.
    for (DynamicJoint* dj : scene.FindAll<DynamicJoint>()) dj->DestroySelf();
}

}  // namespace bw
