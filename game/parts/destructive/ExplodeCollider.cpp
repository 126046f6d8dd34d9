/*
 * Builds and runs a short-lived blast. BuildExplosion assembles the trigger circle, pictures,
 * particles and sound, and hands their references to the component, which starts the debris and
 * bang in Start. Update then ages the blast, and that one clock drives the fading, the switching
 * off of the area and the removal of the object. Damage happens on entry alone: a collider
 * entering the area in time has its part's joints broken, a bomb on its object lit and its body
 * pushed once, so staying inside adds nothing.
 */
#include "game/parts/destructive/ExplodeCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/parts/common/Ignitable.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/destructive/DestructiveSounds.h"

namespace bw {

namespace {

// A flat ring between radii `inner` and `outer`, as triangles.
std::shared_ptr<Mesh> Ring(float inner, float outer, int segments) {
    // Each segment gets four vertices of its own, so 48 segments make 192 vertices and 96
    // triangles. The last segment ends at the full turn, which closes the ring without special
    // handling.
    auto m = std::make_shared<Mesh>();
    const float tau = 6.2831853f;
    for (int i = 0; i < segments; ++i) {
        float a0 = tau * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = tau * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 p[4] = {{std::cos(a0) * inner, std::sin(a0) * inner, 0},
                        {std::cos(a0) * outer, std::sin(a0) * outer, 0},
                        {std::cos(a1) * outer, std::sin(a1) * outer, 0},
                        {std::cos(a1) * inner, std::sin(a1) * inner, 0}};
        auto base = static_cast<int>(m->vertices.size());
        for (const Vector3& v : p) {
            m->vertices.push_back(v);
            m->uv.push_back({v.x, v.y});
        }
        // Both triangles share the diagonal from the inner start to the outer end and wind
        // counter-clockwise seen from +z. Adding `base` shifts the indices to this segment's
        // vertices.
        for (int t : {0, 1, 2, 0, 2, 3}) m->triangles.push_back(base + t);
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Material> Glow(Color c, const char* name) {
    auto m = Flat(c, name);
    // The blast's colours carry an alpha below 1, and Update lowers it further for the flash and
    // the ring.
    m->transparent = true;
    return m;
}

void BuildExplosion(Object& o) {
    auto* area = o.AddComponent<CircleCollider2D>();
    area->SetRadius(ExplodeCollider::kRadius);
    area->SetTrigger(true);
    auto* blast = o.AddComponent<ExplodeCollider>();
    // In front of the parts, so the flash covers what it hits.
    Object* flash = Child(o, "Flash", {0, 0, -0.3f});
    Look(*flash, PartMeshes::Fan(PartMeshes::RegularPolygon(32, ExplodeCollider::kRadius * 0.6f)),
         Glow({1.0f, 0.85f, 0.4f, 0.9f}, "Blast Flash"));
    // A child of the flash, so it swells along with it; the small z offset keeps it in front of
    // the disc.
    Object* core = Child(*flash, "Fireball", {0, 0, -0.005f});
    Look(*core, PartMeshes::Fan(PartMeshes::RegularPolygon(24, ExplodeCollider::kRadius * 0.35f)),
         Glow({1.0f, 0.45f, 0.1f, 0.95f}, "Fireball"));
    Object* ring = Child(o, "Shock Ring", {0, 0, -0.31f});
    Look(*ring, Ring(0.9f, 1.0f, 48), Glow({1, 1, 1, 0.7f}, "Shock Ring"));
    // Matches the scale Update gives the ring at age zero, so the first frame shows no jump.
    ring->transform.SetLocalScale({0.2f, 0.2f, 1});
    Object* bits = Child(o, "Debris", {0, 0, -0.32f});
    auto* debris = bits->AddComponent<ParticleSystem>();
    // Held back here and stopped below; Start sets the burst off when the blast begins.
    debris->playOnAwake = false;
    debris->loop = false;
    debris->duration = 0.05f;
    debris->rateOverTime = 0;
    debris->burstCount = 40;
    debris->coneAngle = 180;
    debris->startLifetime = 0.7f;
    debris->startSpeed = 9;
    debris->startSize = 0.14f;
    debris->gravityModifier = 1;
    debris->startColor = {0.35f, 0.25f, 0.15f, 1};
    debris->endColor = {0.2f, 0.2f, 0.2f, 0};
    debris->maxParticles = 60;
    debris->Stop();
    blast->flash = flash;
    blast->ring = ring;
    blast->debris = debris;
    blast->bang = DestructiveSounds::Player(o, DestructiveSounds::Bang(), 1);
}

// The part a collider belongs to: on its object, else a parent, else a child.
Part* PartOf(const Object& o) {
    if (Part* p = o.GetComponentInParent<Part>()) return p;
    return o.GetComponentInChildren<Part>(true);
}

}  // namespace

const Template& ExplodeCollider::Prefab() {
    static const Template t{"Explosion", BuildExplosion};
    return t;
}

Vector2 ExplodeCollider::PushOn(Vector2 blast, Vector2 body, float power) {
    // Points from the body to the blast, so the negative factor turns it outward. Dividing by the
    // squared distance cancels the length of `d` and leaves power / distance: blast (0, 0), body
    // (2, 0) and power 250 give (-2, 0) * -62.5 = (125, 0).
    Vector2 d = blast - body;
    float dist = d.magnitude();
    // Written as a negated >= so that a NaN distance, which fails every comparison, also ends in a
    // zero push.
    if (!(dist >= kMinDistance) || !std::isfinite(power)) return {};
    return d * (-power / (dist * dist));
}

void ExplodeCollider::Start() {
    if (ParticleSystem* ps = debris.get()) ps->Play();
    if (AudioSource* a = bang.get()) a->Play();
}

void ExplodeCollider::Update() {
    timeAlive += time().deltaTime;
    float k = std::clamp(timeAlive / kLifeTime, 0.f, 1.f);
    // Scale runs from 0.6 to 1.8 over 0.15 s, while alpha falls from 0.9 to 0 over 0.4 s. The
    // fireball has its own material, so it follows the scale but not this fade.
    if (Object* f = flash.get()) {
        // A bright disc swelling out and fading within the first moments.
        float s = 0.6f + 1.2f * std::min(1.f, timeAlive / 0.15f);
        f->transform.SetLocalScale({s, s, 1});
        if (auto* mr = f->GetComponent<MeshRenderer>())
            if (auto m = mr->sharedMaterial)
                m->color.a = 0.9f * std::max(0.f, 1 - timeAlive / 0.4f);
    }
    if (Object* r = ring.get()) {
        // Spreads over the whole lifetime: at 0.4 s, k is 0.5, the scale 1.0 and the alpha 0.35.
        float s = 0.2f + k * 1.6f;
        r->transform.SetLocalScale({s, s, 1});
        if (auto* mr = r->GetComponent<MeshRenderer>())
            if (auto m = mr->sharedMaterial) m->color.a = 0.7f * (1 - k);
    }
    // The area stops working before the effects end; the object stays another 0.3 s so that they
    // can finish.
    if (timeAlive > kActiveTime)
        if (auto* area = object()->GetComponent<Collider2D>(); area && area->enabled())
            area->SetEnabled(false);
    // Gone once its work and its effects are done, rather than left lying about inactive.
    if (timeAlive > kLifeTime) scene()->Destroy(object());
}

void ExplodeCollider::OnTriggerEnter2D(Collider2D& other) {
    // Backs up the switch-off in Update: an entry reported after the active time has no effect.
    if (timeAlive > kActiveTime) return;
    Object* o = other.object();
    if (!o || o->destroyPending()) return;
    if (Part* p = PartOf(*o)) {
        // Joints go before the push below, so the force meets a part already torn loose.
        p->KillJoints();
        ++torn;
    }
    // Only the collider's own object: a bomb on a beam is lit by the blast reaching the bomb.
    for (const auto& c : o->components())
        if (auto* bomb = dynamic_cast<Ignitable*>(c.get())) {
            bomb->IgniteBomb();
            ++lit;
            break;
        }
    // Looks on the collider's own object, unlike the search for the part: a child collider without
    // a body there can still cost its part the joints but passes on no push.
    auto* body = o->GetComponent<Rigidbody2D>();
    if (!body) return;
    Vector3 at = transform().position();
    Vector2 push = PushOn({at.x, at.y}, body->position(), power);
    // A body at the centre gets no force and is not counted as pushed.
    if (push == Vector2{}) return;
    body->AddForce(push);
    ++pushed;
}

}  // namespace bw
