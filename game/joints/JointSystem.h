#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/JointLinks.h"

namespace bw {

class Collider2D;
class DynamicJoint;
class HingeJoint2D;
class Object;
class Part;
class Rigidbody2D;
class Scene;
class WorldController;

/// The live side of joint records: which parts, bodies and hinge each pair joins and which object
/// shows each joint. Saved records stay plain data; their run-time links live here, owned by the
/// world (installed as its `jointLinks`).
class JointSystem : public JointLinks {
public:
    /// What one pair is joined to while it lives (never saved).
    struct PairLinks {
        /// Kept so the record's address stays a valid key while linked.
        std::shared_ptr<JointPartPair> record;
        std::weak_ptr<JointData> jointData;
        Ref<Part> part_a, part_b;
        Ref<Rigidbody2D> bodyA, bodyB;
        Ref<HingeJoint2D> hingeJoint;
        /// The pair left its joint (a part of it was removed).
        bool removed = false;
    };

    /// Maximum motor torque of every joint hinge (N·m).
    static constexpr float kMotorTorque = 10000;
    /// Break force per kg of the connected body while breakable, and the held strength.
    static constexpr float kBreakPerKg = 2500, kHeldStrength = 500000;

    /// The system of the live world, or null (no world, or records-only links).
    static JointSystem* Get();
    /// Replaces the world's records-only links with this system; returns it (idempotent).
    static JointSystem& Install(WorldController& world);

    /// A new joint record from what lies under a tap: every two distinct parts of `colliders`
    /// joined directly, first body of each part from `bodies`, fresh identifiers.
    std::shared_ptr<JointData> NewJoint(NewJointType type, const std::vector<Rigidbody2D*>& bodies,
                                        const std::vector<Collider2D*>& colliders, Vector2 center);
    /// After loading: each pair's parts found by pid and bound to this record.
    void Setup(const std::shared_ptr<JointData>& joint);
    /// Builds the hinges and places the joint object at the record's centre on the first body.
    void ConstructJoints(const std::shared_ptr<JointData>& joint, Object* screwObj);
    /// Motor and limits of the record onto every hinge.
    void SettingsChanged(const JointData& joint);
    void ForceJointSettings(const JointPartPair& pair);
    /// One entry per pair, null where the pair has no hinge.
    std::vector<HingeJoint2D*> GetAllHingeJoints(const JointData& joint);
    /// The pair leaves its joint, and the joint (which cannot hold without it) the world's list.
    void RemovePair(const std::shared_ptr<JointData>& joint, const JointPartPair& pair);
    void SetDynamicJoint(const std::shared_ptr<JointData>& joint, DynamicJoint* dj);
    DynamicJoint* GetDynamicJoint(const JointData& joint) const;
    Object* GetScrewObj(const JointData& joint) const;
    /// The links of a pair, or null when it was never built or set up.
    PairLinks* Links(const JointPartPair& pair);
    /// The joint is gone: its record leaves the world's list and its links are dropped.
    void Forget(const JointData& joint);
    /// A joint object from the screw template at a point, with its `DynamicJoint`; null without
    /// a template.
    static Object* MakeJointObject(Scene& scene, Vector3 at);

    // The world's and the parts' view of live joints.
    bool HasLiveJoint(const JointPartPair& pair) override;
    std::shared_ptr<JointData> JointOf(const JointPartPair& pair) override;
    Part* FirstPart(const JointPartPair& pair) override;
    Part* SecondPart(const JointPartPair& pair) override;
    void ShowHandles(JointPartPair& pair, bool show) override;
    void DestroyHinge(JointPartPair& pair) override;
    void PartGone(JointPartPair& pair, Part& part) override;
    void DestroyJoint(JointData& joint) override;
    void BuildJoint(Scene& scene, const std::shared_ptr<JointData>& joint) override;
    void DestroyAll(Scene& scene) override;
    /// Every live joint object's record with the object's position, in creation order.
    std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> JointObjects(Scene& scene) override;

private:
    struct LiveJoint {
        std::shared_ptr<JointData> joint;
        Ref<DynamicJoint> dynamicJoint;
        Ref<Object> screwObj;
    };
    PairLinks& LinksFor(const std::shared_ptr<JointPartPair>& pair,
                        const std::shared_ptr<JointData>& joint);
    std::unordered_map<const JointPartPair*, PairLinks> pairs_;
    std::unordered_map<const JointData*, LiveJoint> joints_;
};

}  // namespace bw
