#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsRegistry.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;

namespace bw {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class Effector2D;
struct Collision2D;

/// The scene's 2D physics: a Box2D world stepped at the fixed step, the 32-layer ignore matrix,
/// trigger and collision callbacks, and point and ray queries. Components register themselves;
/// their changes are applied lazily before the next step or query.
class Physics2D : public SceneSystem {
public:
    /// The scene's physics system, created on first use.
    static Physics2D& Of(Scene& scene);
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;

    /// World gravity in units/s²; (0, -9.81) by default. Takes effect at once.
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether point and ray queries report trigger colliders.
    bool queriesHitTriggers = true;

    /// Makes colliders on layers a and b pass through each other (or meet again); symmetric.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// First collider containing the point (nearest to the camera first), or null.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
    /// Every collider containing the point, nearest to the camera (smallest z) first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);
    /// Nearest hit along the ray within `distance` units. A ray starting inside a collider hits
    /// it at the origin with distance 0.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                        uint32_t layerMask = kAllLayers);
    /// One hit per collider, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                         uint32_t layerMask = kAllLayers);

    /// Applies pending component changes and moved transforms now (steps and queries do it too).
    void SyncTransforms();
    /// Number of Box2D bodies and contacts, for tests and diagnostics.
    int bodyCount() const;
    int contactCount() const;
    /// Most contacts the world keeps. Beyond it new touching pairs pass through each other, so
    /// one step stays bounded even when thousands of parts lie on one point (every pair touches).
    int maxContacts = 50000;
    /// Wall-clock seconds the last step took, for a guard that stops a machine too heavy to run.
    double lastStepSeconds() const { return lastStepSeconds_; }
    /// Whether the last step met `maxContacts` (its result is then no longer faithful).
    bool contactsCapped() const { return contactsCapped_; }
    /// Touching pairs whose stays someone listens to: what each step visits for callbacks.
    size_t listenedPairs() const { return staying_.size(); }
    /// Whether the last step searched for times of impact (something fast was about).
    bool continuousInLastStep() const { return continuousInLastStep_; }

    void OnFixedStep(float dt) override;
    void OnAfterFixedStep() override;
    void OnLayerChanged(Object& o) override;
    void OnActiveChanged(Object& o) override;
    void OnObjectRemoving(Object& o) override;

    // Used by the physics components.
    Scene& scene() const { return scene_; }
    b2World& world() { return *world_; }
    b2Body* groundBody() const { return ground_; }
    bool stepping() const { return stepping_; }
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Joint2D* j);
    void Unregister(Joint2D* j);
    void Register(Effector2D* e);
    void Unregister(Effector2D* e);
    void MarkStructureDirty() { structureDirty_ = true; }
    /// Colliders currently overlapping `c` as a trigger pair (for effectors).
    void TriggerPartners(const Collider2D* c, std::vector<Collider2D*>& out) const;
    /// Delivers exit events queued by removals outside a step (fixtures and bodies destroyed).
    void FlushQueuedEvents();
    uint32_t NextColliderId() { return ++lastColliderId_; }
    /// Joints whose bodies include `rb`: destroyed with it.
    void DestroyJointsOf(Rigidbody2D* rb);

    // Called from the Box2D listeners.
    void BeginContact(b2Contact* c);
    void EndContact(b2Contact* c);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    void JointGoodbye(b2Joint* j);

private:
    struct Pair {
        Ref<Collider2D> a, b;
        Collider2D* rawA = nullptr;
        Collider2D* rawB = nullptr;
        std::vector<b2Contact*> contacts;
        bool trigger = false;
        bool entered = false;
        bool staying = false;           // listed in staying_
        Vector2 beginRelativeVelocity;  // b's velocity minus a's before the solver ran
    };
    struct ExitEvent {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Vector2 relativeVelocity;  // b's velocity minus a's
    };
    using PairKey = uint64_t;  // lower collider id in the high half
    static PairKey Key(uint32_t a, uint32_t b) { return (uint64_t{a} << 32) | b; }
    class Listener;

    void Sync();
    void PreStep(float dt);
    void PostStep(float dt);
    void CheckJointBreaks(float dt);
    void DeliverCallbacks();
    void DeliverTrigger(Collider2D& self, Collider2D& other, int kind);
    void DeliverCollision(Collider2D& self, Collider2D& other, const Pair* pair, int kind,
                          Vector2 relVelOtherMinusSelf);
    void FillCollision(Collision2D& out, Collider2D& self, Collider2D& other, const Pair* pair,
                       bool atEnter) const;
    void RefilterAll();
    template <class F>
    void ForEachReceiver(Collider2D& self, unsigned hook, F&& f);
    bool HasReceivers(Collider2D& self, unsigned hook);
    /// Contact hooks overridden on the objects a collider's events go to (its own, its body's).
    static unsigned HooksFor(const Collider2D& c);
    /// Whether either side of the pair could take the event (`Component::kTriggerStay` …).
    bool Wants(const Pair& p, unsigned triggerHook, unsigned collisionHook) const;
    void DeliverPair(PairKey k, int kind);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    uint32_t ignore_[32] = {};
    PhysicsRegistry<Rigidbody2D> bodies_;
    PhysicsRegistry<Collider2D> colliders_;
    PhysicsRegistry<Joint2D> joints_;
    PhysicsRegistry<Effector2D> effectors_;
    std::unordered_map<PairKey, Pair> pairs_;
    // Most contacts (piles of parts on the ground) have nobody who wants to hear that they go
    // on: each step visits only the pairs that began and the pairs someone takes stays of.
    std::vector<PairKey> fresh_;
    std::vector<PairKey> staying_;
    unsigned listenersSeen_ = 0;
    bool continuousInLastStep_ = false;
    std::vector<ExitEvent> exits_;
    bool structureDirty_ = false;
    bool stepping_ = false;
    bool delivering_ = false;
    uint32_t lastColliderId_ = 0;
    double lastStepSeconds_ = 0;
    mutable bool contactsCapped_ = false;
};

}  // namespace bw
