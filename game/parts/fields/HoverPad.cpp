/*
 * Holds a machine above surfaces by casting a ray along the pad's own down direction every fixed
 * step. Each distinct surface found within the hover distance damps the vertical speed, turns the
 * pad to the slope and adds lift that weakens with height. The nearest one sets the glow's length
 * and colour. Outside play mode the ray and the glow still work, but no body is moved. The
 * readings for LiveState are rebuilt in each step.
 */
#include "game/parts/fields/HoverPad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"

namespace bw {

namespace S = FieldsSettings;

namespace {

bool Hoverable(const std::string& tag) {
    return tag == "Terrain" || tag == "Water" || tag == "Part";
}

}  // namespace

// Falls in a straight line from full force at contact to nothing at `distance`: force 100 and
// distance 3 give 100 at 0, 50 at 1.5 and 0 at 3, capped at kMaxLift. The negated tests also
// return 0 for NaN and keep a zero distance out of the division.
float HoverPad::Lift(float dist, float force, float distance) {
    if (!(distance > 0) || !(dist <= distance)) return 0;
    return std::min(force * std::fabs(1 - dist / distance), kMaxLift);
}

void HoverPad::TurnTo(Rigidbody2D& body, float degrees, float dt) {
    if (!(dt > 0)) return;
    // Sets the speed that closes the whole gap in one step, taking the shorter way round: from 350
    // to 10 degrees is +20, not -340, which at 0.02 s means 1000 degrees per second.
    body.SetAngularVelocity(std::remainder(degrees - body.rotation(), 360.f) / dt);
}

void HoverPad::OnPartStart() { BindMountedSwitches(*this); }

void HoverPad::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
    RestoreControls();
}

void HoverPad::ShowBeam(bool show, float length, Color c) {
    MeshRenderer* mr = beamMeshRenderer.get();
    Object* beam = mr ? mr->object() : nullptr;
    if (!beam) return;
    if (beam->activeSelf() != show) beam->SetActive(show);
    if (!show) return;
    Vector3 s = beam->transform.localScale();
    // Only y carries the length; the other axes keep the scale they had.
    if (s.y != length) beam->transform.SetLocalScale({s.x, length, s.z});
    if (Material* m = mr->material().get()) {
        m->color = c;
        m->emissionColor = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1};
        m->mainTextureOffset.y = std::fmod(m->mainTextureOffset.y + time().fixedDeltaTime, 1.f);
    }
}

void HoverPad::OnPartFixedStep() {
    // Cleared before any early return, so a pad that is off or finds nothing reports zeros and a
    // height of -1, meaning no surface.
    hovering_ = 0;
    height_ = -1;
    lift_ = 0;
    const float* sw = SettingValue(*this, S::kControlSwitch);
    on_ = sw && *sw == 1;
    if (!on_) {
        ShowBeam(false, 0, beamFar);
        return;
    }
    const float* forceSetting = SettingValue(*this, S::kHoverForce);
    const float* distanceSetting = SettingValue(*this, S::kHoverDistance);
    float F = forceSetting ? *forceSetting : 0, D = distanceSetting ? *distanceSetting : 0;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body) return;
    // Editing, the pad shows where it would hover but neither lifts nor turns a frozen machine.
    auto* world = WorldController::instance;
    bool play = world && world->playState == PlayState::Play;
    float dt = time().fixedDeltaTime;
    Vector3 at3 = transform().position();
    Vector2 at{at3.x, at3.y};
    Vector3 up3 = transform().up();
    Vector2 up{up3.x, up3.y};
    // Only surfaces within the hover distance do anything, so the ray reaches no farther. The
    // glow follows the nearest of them: one farther off (the bed under the water) must not hide
    // it. Nor does the pad hover on its own machine: the pad and the parts joined to it lift and
    // press each other alike, so a pad screwed to a car would hold nothing up.
    float nearest = -1;
    std::vector<Rigidbody2D*> family;
    struct Counted {
        const std::string* tag;
        float dist;
    };
    std::vector<Counted> counted;
    std::vector<RaycastHit2D> hits;
    if (D > 0) hits = Physics2D::Of(*scene()).RaycastAll(at, up * -1.f, D);
    for (const RaycastHit2D& hit : hits) {
        Collider2D* c = hit.collider;
        if (!c || !Hoverable(c->object()->tag)) continue;
        if (c->object()->GetComponentInParent<Part>() == this) continue;
        if (Rigidbody2D* hitBody = c->attachedRigidbody()) {
            // Fetched only once a hit has a body, then reused for the remaining hits of this step.
            if (family.empty()) family = GetJointFamily();
            if (std::find(family.begin(), family.end(), hitBody) != family.end()) continue;
        }
        float dist = Vector2::Distance(at, hit.point);
        if (dist > D) continue;
        // Where two stretches of ground meet, the ray meets both at one point: one surface.
        const std::string& tag = c->object()->tag;
        if (std::any_of(counted.begin(), counted.end(), [&](const Counted& k) {
                return *k.tag == tag && std::fabs(k.dist - dist) < 1e-3f;
            }))
            continue;
        // The distance test applies per tag, so water and ground at the same height still count as
        // two surfaces.
        counted.push_back({&tag, dist});
        if (nearest < 0 || dist < nearest) nearest = dist;
        ++hovering_;
        if (!play) continue;
        Vector2 v = body->velocity();
        // Applied once per surface: with dt = 0.02 each takes away 20% of the vertical speed, so
        // two leave 64%. Sideways speed is kept.
        body->SetVelocity({v.x, v.y + (0 - v.y) * std::min(1.f, dt * 10)});
        // The slope's angle from its normal: {0, 1} gives 0, and a normal leaning equally left and
        // up gives 45. With several surfaces, the last one in hit order decides the turn.
        float surface = std::atan2(-hit.normal.x, hit.normal.y) * 180.f / 3.14159265f;
        TurnTo(*body, surface, dt);
        float f = Lift(dist, F, D);
        lift_ += f;
        body->AddForceAtPosition(up * f, at);
        // A part underneath is pressed down as hard as the pad is lifted; terrain and water get no
        // counter-force.
        if (c->object()->tag == "Part")
            if (Part* below = c->object()->GetComponentInParent<Part>(); below && below != this)
                if (Rigidbody2D* theirs =
                        below->partBodies.empty() ? nullptr : below->partBodies[0].get())
                    theirs->AddForceAtPosition(up * -f, at);
    }
    height_ = nearest;
    if (nearest < 0) {
        ShowBeam(false, 0, beamFar);
        return;
    }
    // D is above zero here, since without a hover distance there are no hits and the method has
    // already returned.
    float k = std::clamp(nearest / D, 0.f, 1.f);
    // The minimum of 0.01 keeps the glow from being scaled flat at contact.
    ShowBeam(true, std::max(nearest, 0.01f), Color::Lerp(beamClose, beamFar, k));
}

// Lift is the sum over all counted surfaces; while editing it stays 0 even when surfaces are
// found.
std::vector<std::pair<std::string, double>> HoverPad::LiveState() const {
    return {{S::State::kOn, on_ ? 1 : 0},
            {S::State::kHovering, hovering_},
            {S::State::kHeight, height_},
            {S::State::kLift, lift_}};
}

}  // namespace bw
