/*
 * Turns fast entries into the water into short bursts of spray. WaterSplasher filters trigger
 * contacts by body type, downward speed, number of live splashes and time since that body's last
 * splash, then calls Splash::Make. Each Splash counts itself in the shared alive total from Awake
 * until its destructor, which is what the limit reads.
 */
#include "game/terrain/Splash.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace bw {

int Splash::alive = 0;

Splash* Splash::Make(Scene& scene, Vector3 at, float speed) {
    Object* o = scene.CreateObject("Splash");
    o->transform.SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.9f;
    ps->startSpeed = std::clamp(speed * 0.6f, 2.0f, 9.0f);
    ps->startSize = 0.18f;
    ps->coneAngle = 32;
    ps->gravityModifier = 0.8f;
    ps->startColor = {0.86f, 0.94f, 1.0f, 0.9f};
    ps->endColor = {0.70f, 0.85f, 1.0f, 0.0f};
    auto spray = std::make_shared<Material>(Color::white(), "Splash");
    spray->lit = false;
    spray->transparent = true;
    ps->sharedMaterial = spray;
    // The rate is zero, so this burst is the only spray: speed 5 emits 20 particles, while 1.5 is
    // raised to 10 and anything above 10 is held at 40.
    ps->Emit(static_cast<int>(std::clamp(speed * 4.0f, 10.0f, 40.0f)));
    auto* s = o->AddComponent<Splash>();
    s->particleSystem = ps;
    return s;
}

void Splash::Awake() {
    counted_ = true;
    ++alive;
}

Splash::~Splash() {
    // A splash destroyed before Awake was never counted, so it must not lower the total.
    if (counted_) --alive;
}

void Splash::FixedUpdate() {
    // The field time hides the inherited time(), hence the qualified call.
    time += this->Component::time().deltaTime;
    if (time > kLife) scene()->Destroy(object());
}

void WaterSplasher::OnTriggerEnter2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger() || body->bodyType() != RigidbodyType2D::Dynamic) return;
    const Vector2 v = body->velocity();
    // Falling means negative v.y. Refusing here, before the time is recorded, means a refused
    // entry does not start the body's one-second wait.
    if (-v.y < minSpeed || Splash::alive >= maxAlive) return;
    const double now = Component::time().time;
    auto it = last_.find(body);
    if (it != last_.end() && now - it->second < 1.0) return;
    last_[body] = now;
    // Forget bodies long gone from the water so the list stays short.
    if (last_.size() > 64)
        std::erase_if(last_, [now](const auto& e) { return now - e.second > 1.0; });
    const Vector3 p = other.object()->transform.position();
    Splash::Make(*scene(), {p.x, waterLevel, p.z - 0.2f}, -v.y);
    ++made;
}

}  // namespace bw
