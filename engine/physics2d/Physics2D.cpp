/*
 * Runs one scene's Box2D world and turns its contacts into component callbacks. A fixed step syncs
 * objects into the world, applies effectors, steps the solver, lets the bodies take up the result
 * and breaks overloaded joints. While the solver runs, the listener only records into pairs_,
 * fresh_ and exits_; OnAfterFixedStep delivers them afterwards, when callbacks may change the
 * world. stepping_ and delivering_ keep syncs and deliveries from running inside a step or inside
 * each other. Queries sync first, so they see objects where they are now.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Effector2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {

enum Kind { kEnter, kStay, kExit };

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace

// Forwards Box2D's contact, filter and destruction callbacks to the system. Box2D calls SayGoodbye
// only for joints and fixtures that go down with their body, not for an explicit DestroyJoint.
class Physics2D::Listener : public b2ContactListener,
                            public b2ContactFilter,
                            public b2DestructionListener {
public:
    explicit Listener(Physics2D& p) : p_(p) {}
    void BeginContact(b2Contact* c) override { p_.BeginContact(c); }
    void EndContact(b2Contact* c) override { p_.EndContact(c); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return p_.ShouldCollide(a, b); }
    void SayGoodbye(b2Joint* j) override { p_.JointGoodbye(j); }
    void SayGoodbye(b2Fixture*) override {}

private:
    Physics2D& p_;
};

Physics2D& Physics2D::Of(Scene& scene) {
    if (auto* p = scene.GetSystem<Physics2D>()) return *p;
    return *scene.EmplaceSystem<Physics2D>(scene);
}

Physics2D::Physics2D(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // A default body definition is a static body at the origin. Joints without a connected body
    // attach to it, and bodyCount() leaves it out.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

Physics2D::~Physics2D() {
    // Components outliving the system (scene teardown order) must not touch the dead world.
    for (Rigidbody2D* rb : bodies_.snapshot()) rb->DetachFromWorld();
    for (Collider2D* c : colliders_.snapshot()) c->DetachFromWorld();
    for (Joint2D* j : joints_.snapshot()) j->DetachFromWorld();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

Vector2 Physics2D::gravity() const { return b2c::From(world_->GetGravity()); }

void Physics2D::SetGravity(Vector2 g) {
    if (!g.isFinite()) {
        Log::Line("Physics2D: gravity must be finite; ignored");
        return;
    }
    world_->SetGravity(b2c::To(g));
    // Sleeping bodies are not integrated, so they would hang in place under the new gravity until
    // something touched them.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        b->SetAwake(b->GetType() != b2_staticBody);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Line("Physics2D: layers are 0 to 31; ignore matrix unchanged");
        return;
    }
    // Each layer's row holds the bits of the layers it ignores. For layers 3 and 5, bit 5 (32)
    // goes into row 3 and bit 3 (8) into row 5; keeping both in step lets ShouldCollide look at
    // one row only.
    uint32_t ba = 1u << b, bb = 1u << a;
    bool was = ignore_[a] & ba;
    if (was == ignore) return;
    if (ignore) {
        ignore_[a] |= ba;
        ignore_[b] |= bb;
    } else {
        ignore_[a] &= ~ba;
        ignore_[b] &= ~bb;
    }
    RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ignore_[a] & (1u << b);
}

// Box2D keeps a filter decision for as long as a contact lives. Refilter makes it ask again at the
// next step, both for existing contacts and for pairs refused earlier.
void Physics2D::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Replaces Box2D's own category and mask filter, so those fixture bits have no effect. A fixture
// without a collider collides with everything. The contact count includes pairs whose bounding
// boxes overlap without touching, so the cap can be reached before that many real touches exist;
// contactsCapped_ then stays set until the next step starts.
bool Physics2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (ignore_[a->layer] & (1u << b->layer)) return false;
    if (world_->GetContactCount() >= maxContacts) {
        contactsCapped_ = true;
        return false;
    }
    return true;
}

// ---- registration ----

void Physics2D::Register(Rigidbody2D* rb) {
    bodies_.Add(rb);
    structureDirty_ = true;
}
void Physics2D::Unregister(Rigidbody2D* rb) { bodies_.Remove(rb); }
void Physics2D::Register(Collider2D* c) {
    colliders_.Add(c);
    structureDirty_ = true;
}
void Physics2D::Unregister(Collider2D* c) { colliders_.Remove(c); }
void Physics2D::Register(Joint2D* j) {
    joints_.Add(j);
    structureDirty_ = true;
}
void Physics2D::Unregister(Joint2D* j) { joints_.Remove(j); }
void Physics2D::Register(Effector2D* e) { effectors_.Add(e); }
void Physics2D::Unregister(Effector2D* e) { effectors_.Remove(e); }

void Physics2D::DestroyJointsOf(Rigidbody2D* rb) {
    // Covers joints on the body's own object and joints on other objects that connect to it. Works
    // on a snapshot because destroying a joint component unregisters it from this list.
    for (Joint2D* j : joints_.snapshot())
        if (j && (j->object() == rb->object() || j->connectedBody() == rb)) {
            j->DestroyJoint();
            scene_.Destroy(j);
        }
}

void Physics2D::JointGoodbye(b2Joint* j) {
    if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->Lost();
}

int Physics2D::bodyCount() const { return world_->GetBodyCount() - 1; }
int Physics2D::contactCount() const { return world_->GetContactCount(); }

// ---- the step ----

void Physics2D::SyncTransforms() {
    // Box2D's world is locked during a step and cannot take new bodies or fixtures, so a query
    // made then uses the world as it stands.
    if (!stepping_) Sync();
}

// The order matters: bodies come first so colliders have something to attach to, then shapes, then
// masses, which depend on the shapes, and last the joints, which need both bodies. Null entries
// are skipped throughout. An object whose transform version differs from the one recorded by its
// body or collider was moved from outside and is brought into line.
void Physics2D::Sync() {
    for (Rigidbody2D* rb : bodies_.items()) {
        if (!rb) continue;
        if (!rb->body()) {
            rb->CreateBody(*this);
            structureDirty_ = true;
        } else if (rb->object()->transform.version() != rb->writtenVersion) {
            rb->Teleport();
        }
    }
    const auto& colliders = colliders_.items();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (!c) continue;
        if (c->dirty()) {
            c->Rebuild(*this);
            structureDirty_ = true;
        } else if (c->object()->transform.version() != c->builtVersion) {
            c->FollowTransform(*this);
        }
    }
    // Most of the work below is skipped in a step where no body, collider or joint was added or
    // changed.
    if (!structureDirty_) return;
    // Cleared before the passes below, so anything that raises it again while they run is picked
    // up by the next sync.
    structureDirty_ = false;
    for (Rigidbody2D* rb : bodies_.items())
        if (rb && rb->massDirty) rb->ApplyMass();
    for (Joint2D* j : joints_.snapshot())
        if (j->dirty()) j->Build(*this);
}

void Physics2D::OnFixedStep(float dt) {
    // Written this way round to turn away NaN as well as zero and negative steps; CheckJointBreaks
    // divides by dt.
    if (!(dt > 0)) return;
    Sync();
    // Effectors read overlaps from pairs_, and new ones are found inside the world step, so a body
    // entering a trigger is first pushed in the following step.
    for (Effector2D* e : effectors_.snapshot()) e->Apply(*this, dt);
    // The time-of-impact search visits every contact of the step: worth it only while something
    // fast is about (a bullet, or a body crossing half its own width in one step).
    bool fast = false;
    for (Rigidbody2D* rb : bodies_.items())
        if (rb) {
            // Every body needs its PreStep, so the loop does not stop at the first fast one; only
            // the NeedsContinuous test is cut short.
            rb->PreStep(dt);
            fast = fast || rb->NeedsContinuous(dt);
        }
    world_->SetContinuousPhysics(fast);
    continuousInLastStep_ = fast;
    for (Joint2D* j : joints_.items())
        if (j) j->PreStep();
    // From here until it is cleared, SyncTransforms and FlushQueuedEvents return at once, since
    // the world may not be changed.
    stepping_ = true;
    contactsCapped_ = false;
    auto started = std::chrono::steady_clock::now();
    world_->Step(dt, velocityIterations, positionIterations);
    lastStepSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    stepping_ = false;
    for (Rigidbody2D* rb : bodies_.items())
        if (rb) rb->PostStep(dt);
    CheckJointBreaks(dt);
}

void Physics2D::CheckJointBreaks(float dt) {
    float inv = 1.f / dt;
    // Collected first, because Break runs user callbacks and destroys components, which would
    // disturb the list being walked.
    std::vector<Joint2D*> broken;
    for (Joint2D* j : joints_.items())
        if (j && j->ShouldBreak(inv)) broken.push_back(j);
    for (Joint2D* j : broken) j->Break();
}

void Physics2D::OnAfterFixedStep() { DeliverCallbacks(); }

// ---- contacts and callbacks ----

void Physics2D::BeginContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    // Lower id first gives two colliders the same key whichever way round Box2D reports their
    // fixtures.
    if (a->id() > b->id()) std::swap(a, b);
    Pair& p = pairs_[Key(a->id(), b->id())];
    // A collider may own several fixtures, so one pair can gather several contacts. Only the first
    // opens the pair: a collider of three shapes landing on a floor still gives one enter.
    if (p.contacts.empty()) {
        p.a = a;
        p.b = b;
        p.rawA = a;
        p.rawB = b;
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        p.entered = false;
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        // Box2D reports the contact before solving it, so these are the velocities at impact. The
        // value is stored as b minus a: with a moving at (2, 0) and b at (-1, 0) it is (-3, 0). If
        // fixture A belongs to b, the sign is turned to match.
        p.beginRelativeVelocity = b2c::From(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        if (ColliderOf(c->GetFixtureA()) != a) p.beginRelativeVelocity = -p.beginRelativeVelocity;
        // A key rather than a pointer, since the pair may be erased before its enter is delivered.
        fresh_.push_back(Key(a->id(), b->id()));
    }
    p.contacts.push_back(c);
}

void Physics2D::EndContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    if (a->id() > b->id()) std::swap(a, b);
    auto it = pairs_.find(Key(a->id(), b->id()));
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    std::erase(p.contacts, c);
    // Other shapes of the two colliders still touch, so the pair goes on and no exit is due.
    if (!p.contacts.empty()) return;
    // A touch that began and ended before its enter was delivered gives neither an enter nor an
    // exit.
    if (p.entered && Wants(p, Component::kTriggerExit, Component::kCollisionExit)) {
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        Vector2 rel = b2c::From(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        if (ColliderOf(c->GetFixtureA()) != a) rel = -rel;
        exits_.push_back({p.a, p.b, p.trigger, rel});
    }
    pairs_.erase(it);
}

void Physics2D::TriggerPartners(const Collider2D* c, std::vector<Collider2D*>& out) const {
    // Walks all pairs of the scene, so the cost of each call grows with the number of touching
    // colliders, not with those touching c.
    for (auto& [k, p] : pairs_) {
        if (!p.trigger || p.contacts.empty()) continue;
        if (p.rawA == c) {
            if (Collider2D* o = p.b.get()) out.push_back(o);
        } else if (p.rawB == c) {
            if (Collider2D* o = p.a.get()) out.push_back(o);
        }
    }
}

// A collider on a child object also reports to the object of the body it moves with, so the hooks
// of both are joined.
unsigned Physics2D::HooksFor(const Collider2D& c) {
    unsigned h = c.object()->contactHooks();
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->object() != c.object())
        h |= rb->object()->contactHooks();
    return h;
}

bool Physics2D::Wants(const Pair& p, unsigned triggerHook, unsigned collisionHook) const {
    const unsigned hook = p.trigger ? triggerHook : collisionHook;
    return ((p.rawA ? HooksFor(*p.rawA) : 0u) | (p.rawB ? HooksFor(*p.rawB) : 0u)) & hook;
}

bool Physics2D::HasReceivers(Collider2D& self, unsigned hook) {
    if (!(HooksFor(self) & hook)) return false;
    // The hook bits say only that some component has the callback. This walk also checks that one
    // of them is enabled, which spares building a Collision2D nobody would get.
    bool any = false;
    ForEachReceiver(self, hook, [&](Component&) { any = true; });
    return any;
}

template <class F>
void Physics2D::ForEachReceiver(Collider2D& self, unsigned hook, F&& f) {
    // The collider's own object hears first, then the body's object if it is a different one.
    Object* objs[2] = {self.object(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && rb->object() != self.object())
        objs[1] = rb->object();
    for (Object* o : objs) {
        if (!o || !(o->contactHooks() & hook)) continue;
        // Size and element are read anew each round, because a callback may add or remove
        // components on this very object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!(c->hooks() & hook) || !c->isActiveAndEnabled() ||
                dynamic_cast<PhysicsComponent2D*>(c))
                continue;
            f(*c);
        }
    }
}

void Physics2D::DeliverTrigger(Collider2D& self, Collider2D& other, int kind) {
    const unsigned hook = kind == kEnter  ? Component::kTriggerEnter
                          : kind == kStay ? Component::kTriggerStay
                                          : Component::kTriggerExit;
    if (!(HooksFor(self) & hook)) return;
    ForEachReceiver(self, hook, [&](Component& c) {
        if (kind == kEnter)
            c.OnTriggerEnter2D(other);
        else if (kind == kStay)
            c.OnTriggerStay2D(other);
        else
            c.OnTriggerExit2D(other);
    });
}

void Physics2D::FillCollision(Collision2D& out, Collider2D& self, Collider2D& other,
                              const Pair* pair, bool atEnter) const {
    out.collider = &other;
    out.rigidbody = other.attachedRigidbody();
    out.otherCollider = &self;
    out.otherRigidbody = self.attachedRigidbody();
    // Exits come without a pair: the contacts are gone, so the points, normal and impulse sums
    // keep their defaults.
    if (!pair) return;
    for (b2Contact* c : pair->contacts) {
        if (!c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        // Box2D's normal points from fixture A to B; ours points at the receiver.
        bool selfIsFixtureA = ColliderOf(c->GetFixtureA()) == &self;
        Vector2 n = b2c::From(wm.normal);
        if (selfIsFixtureA) n = -n;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = b2c::From(wm.points[i]);
            cp.normal = n;
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            cp.separation = wm.separations[i];
            // Two points with normal impulses of 1.5 and 2.5 N·s give a total of 4.
            out.normalImpulse += cp.normalImpulse;
            out.tangentImpulse += cp.tangentImpulse;
            out.contacts.push_back(cp);
        }
        // For a stay, the current velocities of the bodies' centres of mass; spin at the contact
        // point is not included. Once a contact has given a value other than zero, later ones
        // leave it alone.
        if (!atEnter && out.relativeVelocity == Vector2{}) {
            b2Body* bs = selfIsFixtureA ? c->GetFixtureA()->GetBody() : c->GetFixtureB()->GetBody();
            b2Body* bo = selfIsFixtureA ? c->GetFixtureB()->GetBody() : c->GetFixtureA()->GetBody();
            out.relativeVelocity = b2c::From(bo->GetLinearVelocity() - bs->GetLinearVelocity());
        }
    }
    // On entering, the velocities that met, not the ones the solver left.
    if (atEnter)
        out.relativeVelocity =
            pair->rawA == &self ? pair->beginRelativeVelocity : -pair->beginRelativeVelocity;
    if (!out.contacts.empty()) out.normal = out.contacts[0].normal;
}

void Physics2D::DeliverCollision(Collider2D& self, Collider2D& other, const Pair* pair, int kind,
                                 Vector2 rel) {
    const unsigned hook = kind == kEnter  ? Component::kCollisionEnter
                          : kind == kStay ? Component::kCollisionStay
                                          : Component::kCollisionExit;
    if (!HasReceivers(self, hook)) return;
    Collision2D col;
    FillCollision(col, self, other, pair, kind == kEnter);
    // Without a pair, FillCollision has no velocity to work from, so the one recorded when the
    // contact ended is used.
    if (!pair) col.relativeVelocity = rel;
    ForEachReceiver(self, hook, [&](Component& c) {
        if (kind == kEnter)
            c.OnCollisionEnter2D(col);
        else if (kind == kStay)
            c.OnCollisionStay2D(col);
        else
            c.OnCollisionExit2D(col);
    });
}

void Physics2D::FlushQueuedEvents() {
    if (stepping_ || delivering_ || exits_.empty()) return;
    delivering_ = true;
    // A callback may destroy colliders and so queue further exits. Moving the batch out keeps the
    // vector being walked unchanged, and the loop goes round again until nothing new arrives.
    while (!exits_.empty()) {
        auto batch = std::move(exits_);
        exits_.clear();
        for (ExitEvent& e : batch) {
            Collider2D* a = e.a.get();
            Collider2D* b = e.b.get();
            // Either side may have been destroyed since the exit was queued; the event is then
            // dropped for both.
            if (!a || !b) continue;
            if (e.trigger) {
                DeliverTrigger(*a, *b, kExit);
                DeliverTrigger(*b, *a, kExit);
            } else {
                DeliverCollision(*a, *b, nullptr, kExit, e.relativeVelocity);
                // The stored velocity is b minus a, as a sees it, so b gets the opposite sign.
                DeliverCollision(*b, *a, nullptr, kExit, -e.relativeVelocity);
            }
        }
    }
    delivering_ = false;
}

void Physics2D::DeliverPair(PairKey k, int kind) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) return;
    Pair* p = &it->second;
    Collider2D* a = p->a.get();
    Collider2D* b = p->b.get();
    if (!a || !b || p->contacts.empty()) return;
    if (p->trigger) {
        DeliverTrigger(*a, *b, kind);
        // The first callback may have ended the contact and erased the pair, so it is looked up
        // again before the other side hears of it.
        if (pairs_.count(k)) DeliverTrigger(*b, *a, kind);
        return;
    }
    if (kind == kStay) {
        // Resting bodies that sleep stop reporting until they wake.
        b2Contact* c0 = p->contacts.front();
        if (!c0->GetFixtureA()->GetBody()->IsAwake() && !c0->GetFixtureB()->GetBody()->IsAwake())
            return;
    }
    DeliverCollision(*a, *b, p, kind, {});
    // Same as for triggers: p may be dangling after the first delivery, so only the key is trusted
    // from here.
    it = pairs_.find(k);
    if (it == pairs_.end()) return;
    DeliverCollision(*b, *a, &it->second, kind, {});
}

void Physics2D::DeliverCallbacks() {
    // Exits left from the step go out first, then stays, then enters. As stays come before enters,
    // a new contact gets its enter in this step and its first stay in the next.
    FlushQueuedEvents();
    delivering_ = true;
    if (scene_.contactListenersVersion() != listenersSeen_) {
        // Someone new may take the stays of contacts that began unheard.
        listenersSeen_ = scene_.contactListenersVersion();
        staying_.clear();
        for (auto& [k, p] : pairs_) {
            p.staying = p.entered && !p.contacts.empty() &&
                        Wants(p, Component::kTriggerStay, Component::kCollisionStay);
            if (p.staying) staying_.push_back(k);
        }
    }
    // Contacts that go on, where someone takes their stays; ended ones leave the list.
    size_t kept = 0;
    for (size_t i = 0; i < staying_.size(); ++i) {
        const PairKey k = staying_[i];
        auto it = pairs_.find(k);
        if (it == pairs_.end() || !it->second.staying || it->second.contacts.empty()) continue;
        // Closes the gaps in place: kept never runs ahead of i, so no unread key is overwritten.
        // Of four keys whose second has ended, the others move to slots 0, 1 and 2, and the resize
        // drops the last slot.
        staying_[kept++] = k;
        DeliverPair(k, kStay);
    }
    staying_.resize(kept);
    // Contacts that began in this step: entered once, heard by whoever takes it.
    auto fresh = std::move(fresh_);
    fresh_.clear();
    // In collider order, not in the order Box2D happened to find the contacts.
    std::sort(fresh.begin(), fresh.end());
    for (const PairKey k : fresh) {
        auto it = pairs_.find(k);
        // The same key can be listed twice when a contact ended and began again within one step;
        // the entered flag lets only the first through.
        if (it == pairs_.end() || it->second.entered || it->second.contacts.empty()) continue;
        Pair& p = it->second;
        // Set before delivery: if the enter callback destroys one of the colliders, EndContact
        // then sees the flag and queues the matching exit.
        p.entered = true;
        if (!p.staying && Wants(p, Component::kTriggerStay, Component::kCollisionStay)) {
            p.staying = true;
            staying_.push_back(k);
        }
        if (Wants(p, Component::kTriggerEnter, Component::kCollisionEnter)) DeliverPair(k, kEnter);
    }
    delivering_ = false;
    // Exits caused by the callbacks above could not go out while delivering_ was set, so they
    // follow now instead of waiting a step.
    FlushQueuedEvents();
}

// ---- scene hooks ----

void Physics2D::OnLayerChanged(Object& o) {
    for (Collider2D* c : o.GetComponents<Collider2D>()) {
        // The filter and the queries read this copy of the layer, so it must be updated before the
        // fixtures are refiltered.
        c->layer = o.layer();
        for (b2Fixture* f : c->fixtures()) f->Refilter();
    }
}

// Gives joints still waiting for a body another try: Build leaves them dirty, but Sync looks at
// them only when this flag is set.
void Physics2D::OnActiveChanged(Object&) { structureDirty_ = true; }

void Physics2D::OnObjectRemoving(Object& o) {
    for (auto& up : o.components())
        if (auto* pc = dynamic_cast<PhysicsComponent2D*>(up.get())) pc->LeaveSimulation();
    // Leaving the simulation ends contacts. Flushing here lets the exits go out while the object
    // still exists; during a step or a delivery they stay queued.
    FlushQueuedEvents();
}

// ---- queries ----

namespace {

bool Accept(Collider2D* c, uint32_t mask, bool hitTriggers) {
    if (!c || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    // A layer passes when its bit is set: layer 3 needs bit value 8 in the mask.
    return mask & (1u << c->layer);
}

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!Accept(c, mask_, triggers_)) return true;
        // Box2D reports fixtures whose bounding box meets the query box, so the exact test is
        // still needed. Edge shapes have no inside and therefore never pass it. Returning true
        // keeps the search going.
        if (!f->TestPoint(p_)) return true;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 p_;
    uint32_t mask_;
    bool triggers_;
};

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(f);
        // To Box2D, -1 means to skip this fixture, and the 1 below means to go on with the ray at
        // full length. Every hit is thus collected, in no particular order.
        if (!Accept(c, mask_, triggers_)) return -1;
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.point = b2c::From(point);
        h.normal = b2c::From(normal);
        h.fraction = fraction;
        hits.push_back(h);
        return 1;
    }
    std::vector<RaycastHit2D> hits;

private:
    uint32_t mask_;
    bool triggers_;
};

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p, uint32_t mask) {
    if (!p.isFinite()) {
        Log::Line("Physics2D: overlap point must be finite; nothing found");
        return {};
    }
    SyncTransforms();
    PointQuery q(b2c::To(p), mask, queriesHitTriggers);
    b2AABB box;
    // The query takes a box, not a point. Its small size does not loosen the result, since
    // PointQuery tests the exact point.
    box.lowerBound = b2c::To(p) - b2Vec2(0.001f, 0.001f);
    box.upperBound = b2c::To(p) + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&q, box);
    // Lowest z comes first, and the id settles ties. OverlapPoint returns the front entry, so this
    // order decides which collider it picks.
    std::stable_sort(q.found.begin(), q.found.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        return za != zb ? za < zb : a->id() < b->id();
    });
    return q.found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 p, uint32_t mask) {
    auto all = OverlapPointAll(p, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t mask) {
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(distance)) {
        Log::Line("Physics2D: ray must be finite; nothing hit");
        return {};
    }
    Vector2 dir = direction.normalized();
    // A direction of zero length or a distance of zero or less is no error: it finds nothing and
    // logs nothing.
    if (dir == Vector2{} || !(distance > 0)) return {};
    // An infinite distance is allowed and cut here, as the ray's end point must be finite.
    distance = std::min(distance, 1e6f);
    SyncTransforms();
    RayQuery q(mask, queriesHitTriggers);
    world_->RayCast(&q, b2c::To(origin), b2c::To(origin + dir * distance));
    // Box2D gives the hit as a share of the ray: 0.25 of a 40 unit ray is 10 units.
    for (RaycastHit2D& h : q.hits) h.distance = h.fraction * distance;
    // A ray that starts inside a collider hits it where it starts.
    PointQuery inside(b2c::To(origin), mask, queriesHitTriggers);
    b2AABB box;
    box.lowerBound = b2c::To(origin) - b2Vec2(0.001f, 0.001f);
    box.upperBound = b2c::To(origin) + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&inside, box);
    for (Collider2D* c : inside.found) {
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.point = origin;
        // There is no surface at the starting point, so the normal simply faces back along the
        // ray.
        h.normal = -dir;
        q.hits.push_back(h);
    }
    std::stable_sort(q.hits.begin(), q.hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) {
                         return a.distance != b.distance ? a.distance < b.distance
                                                         : a.collider->id() < b.collider->id();
                     });
    std::vector<RaycastHit2D> out;
    for (const RaycastHit2D& h : q.hits) {
        bool seen = false;
        for (const RaycastHit2D& o : out) seen = seen || o.collider == h.collider;
        // Hits are sorted by distance, so the first one seen for a collider is its nearest; hits
        // on its other shapes are dropped.
        if (!seen) out.push_back(h);
    }
    return out;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               uint32_t mask) {
    // Collects and sorts all hits to return the first, so it costs as much as RaycastAll.
    auto all = RaycastAll(origin, direction, distance, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace bw
