/*
 * Runs a saw's dust and moving chain, and separately a blade's cutting edge. SawTeeth passes
 * trigger events to the Chainsaw, which lists in `sawBits` what the teeth touch and which dust
 * belongs to it; the fixed step turns that list and the switch into playing or stopped particles.
 * BladeEdge works on its own: its trigger pops balloons and sticks into bodies that are not parts,
 * and its FixedUpdate cuts ropes.
 */
#include "game/parts/destructive/Chainsaw.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Rope.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/propulsion/Balloon.h"
#include "game/records/PartSetting.h"
#include "game/records/RopeData.h"

namespace bw {

namespace {

// Looks upward first, as a collider often sits below its part, then downward for a part held under
// the object.
Part* PartOf(const Object& o) {
    if (Part* p = o.GetComponentInParent<Part>()) return p;
    return o.GetComponentInChildren<Part>(true);
}

// Acts on a change of state only, so it can be called every step without restarting a running
// system.
void SetPlaying(ParticleSystem* ps, bool on) {
    if (!ps) return;
    if (on && !ps->isPlaying()) ps->Play();
    if (!on && ps->isPlaying()) ps->Stop();
}

}  // namespace

void Chainsaw::OnPartStart() { BindMountedSwitches(*this); }

void Chainsaw::OnPartFixedStep() {
    auto sw = partData->GetSetting(DestructiveSettings::kControlSwitch);
    bool on = sw && sw->Value > 0;
    // What the teeth were in and is gone now: its dust stops first.
    for (auto it = sawBits.begin(); it != sawBits.end();)
        if (!it->obj || it->obj->destroyPending()) {
            // If another bit still uses this system, the loop further down starts it again in the
            // same step.
            SetPlaying(it->dust.get(), false);
            it = sawBits.erase(it);
        } else {
            ++it;
        }
    if (on) {
        // Moves five texture widths a second; the remainder keeps the offset below 1, so it does
        // not grow and lose precision. At 0.02 s a step it advances by 0.1.
        offset.x = std::fmod(offset.x + time().fixedDeltaTime * 5, 1.f);
        if (MeshRenderer* mr = meshRenderer.get())
            if (auto m = mr->material()) m->mainTextureOffset = offset;
    }
    // Particle systems shared by several bits: on while any of them is touched.
    for (ParticleSystem* ps : {particleDirt.get(), particleSparks.get()}) {
        // Contacts are listed even while the saw is off, so switching it on in the middle of a
        // touch starts the dust at once.
        bool touched = std::any_of(sawBits.begin(), sawBits.end(),
                                   [ps](const SawBits& b) { return b.dust.get() == ps; });
        SetPlaying(ps, on && touched);
    }
}

void Chainsaw::TeethEnter(Collider2D& other, Vector2 at) {
    Object* o = other.object();
    if (!o || o->destroyPending()) return;
    // Keeps one entry per object, even if it enters again.
    if (std::any_of(sawBits.begin(), sawBits.end(),
                    [o](const SawBits& b) { return b.obj.get() == o; }))
        return;
    Part* p = PartOf(*o);
    if (p == this) return;
    // The ground and scenery throw up dirt; parts strike sparks.
    ParticleSystem* dust = p ? particleSparks.get() : particleDirt.get();
    sawBits.push_back({o, dust});
    if (dust) {
        Vector3 z = dust->object()->transform.position();
        // Moves in the plane only; the system keeps its own depth.
        dust->object()->transform.SetPosition({at.x, at.y, z.z});
    }
}

void Chainsaw::TeethExit(Collider2D& other) {
    Object* o = other.object();
    for (auto it = sawBits.rbegin(); it != sawBits.rend(); ++it)
        if (it->obj.get() == o) {
            // Read before the erase, which invalidates `it`.
            ParticleSystem* dust = it->dust.get();
            // A reverse iterator's base() is one element further on, so the next one's base is the
            // element itself: for the last of three, it.base() is the end and this is index 2.
            sawBits.erase(std::next(it).base());
            bool shared = std::any_of(sawBits.begin(), sawBits.end(),
                                      [dust](const SawBits& b) { return b.dust.get() == dust; });
            // Dirt or sparks go on while another listed object still uses the same system.
            if (!shared) SetPlaying(dust, false);
            return;
        }
}

std::vector<std::pair<std::string, double>> Chainsaw::LiveState() const {
    namespace St = DestructiveSettings::State;
    auto sw = partData->GetSetting(DestructiveSettings::kControlSwitch);
    return {{St::kRunning, sw && sw->Value > 0 ? 1 : 0},
            {St::kTouching, static_cast<double>(sawBits.size())}};
}

void SawTeeth::OnTriggerEnter2D(Collider2D& other) {
    if (Chainsaw* s = saw.get()) {
        Vector3 at = transform().position();
        // Where the teeth meet it: the point of the other's body nearest the bar's middle is
        // not known to a trigger, so the middle of the two.
        Vector2 mine{at.x, at.y};
        // Something without a body, such as fixed ground, falls back to the teeth's own position.
        // Otherwise teeth at x = 2 and a body at x = 4 give dust at 3.
        Vector2 theirs = other.attachedRigidbody() ? other.attachedRigidbody()->position() : mine;
        s->TeethEnter(other, (mine + theirs) * 0.5f);
    }
}

void SawTeeth::OnTriggerExit2D(Collider2D& other) {
    if (Chainsaw* s = saw.get()) s->TeethExit(other);
}

void BladeEdge::StickTo(Rigidbody2D& body, Vector2 impulse) {
    Rigidbody2D* blade = bladeBody.get();
    if (!blade) return;
    auto* j = blade->object()->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(&body);
    // The joint holds in proportion to the speed of the hit: twice the speed takes twice the force
    // or torque to tear loose.
    float limit = impulse.magnitude() * stickForce;
    j->breakForce = limit;
    j->breakTorque = limit;
    ++stuck;
}

void BladeEdge::OnTriggerEnter2D(Collider2D& other) {
    Object* o = other.object();
    if (!o || o->destroyPending()) return;
    Part* p = PartOf(*o);
    if (p && p == part.get()) return;
    // The cast gives null for a null part, so objects without one go on to the sticking test.
    // Balloons pop at any speed.
    if (auto* balloon = dynamic_cast<Balloon*>(p)) {
        balloon->DoDestroy();
        return;
    }
    Rigidbody2D* body = other.attachedRigidbody();
    Rigidbody2D* blade = bladeBody.get();
    // The `p` here turns away every remaining part, so the blade sticks into bodies that belong to
    // none.
    if (!body || !blade || p || body == blade) return;
    // Relative velocity, so a blade carried along with the body does not stick.
    Vector2 rel = blade->velocity() - body->velocity();
    if (rel.magnitude() > stickSpeed) StickTo(*body, rel);
}

void BladeEdge::FixedUpdate() {
    // While editing the world stands still and nothing cuts.
    auto* w = WorldController::instance;
    if (!w || w->playState != PlayState::Play) return;
    // Ropes have no collider of their own: a cord is cut where it crosses the edge.
    Transform& t = transform();
    // Worked out anew each step, because the edge moves with the blade.
    Vector3 a3 = t.TransformPoint({edgeFrom.x, edgeFrom.y, 0});
    Vector3 b3 = t.TransformPoint({edgeTo.x, edgeTo.y, 0});
    Vector2 a{a3.x, a3.y}, b{b3.x, b3.y};
    Rigidbody2D* blade = bladeBody.get();
    // Six intervals make seven test points, both ends included. On an edge 1.2 long they lie 0.2
    // apart, and `reach` has to bridge the gaps.
    constexpr int kSamples = 6;
    for (Rope* rope : scene()->FindAll<Rope>()) {
        const auto& d = rope->GetData();
        // Chains are passed over, so the edge cuts the other rope types.
        if (!d || d->ropeType == RopeType::Chain || rope->object()->destroyPending()) continue;
        auto [b1, b2] = rope->GetBodies();
        if (!b1 || !b2 || b1 == blade || b2 == blade) continue;  // tied to the blade itself
        for (int i = 0; i <= kSamples; ++i)
            if (rope->Touches(Vector2::Lerp(a, b, static_cast<float>(i) / kSamples), reach)) {
                rope->CutAt();
                ++cuts;
                // One cut per rope and step; the cut rope is not tested again in this loop.
                break;
            }
    }
}

}  // namespace bw
