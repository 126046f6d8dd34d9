/*
 * Runs a cone that draws bodies toward its emitter. Each fixed step the part copies the force
 * setting into the effector, reads the switch and eases the cone's scale toward the beam length,
 * or toward zero when off. The effector acts separately, through the trigger callbacks of its base
 * class, which call Hold for bodies inside and Release for those leaving.
 */
#include "game/parts/fields/AttractionBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = FieldsSettings;

void AttractionBeamEffector::SetBodyEffected(Rigidbody2D& body, float g) {
    // Gravity scale also picks the drag: 0 means held and heavily damped, 1 means released with no
    // drag.
    body.SetGravityScale(g);
    body.SetDrag(g == 0 ? kHeldDrag : 0);
    Vector3 here = transform().position();
    Vector2 d = body.position() - Vector2{here.x, here.y};
    // Scaling by mass makes light and heavy bodies accelerate alike. With PullForce 0.25, a body
    // of mass 2 gets a force of 0.5 toward the emitter.
    float len = d.magnitude();
    // A body at the emitter itself has nowhere to be drawn.
    if (len > 1e-4f) body.AddForce(d / len * (body.mass() * -PullForce));
}

void AttractionBeamEffector::Hold(Rigidbody2D& body) {
    SetBodyEffected(body, 0);
    SetOverride(body, true);
}

void AttractionBeamEffector::Release(Rigidbody2D& body) {
    // One more pull on the way out, then gravity and the air take it again.
    SetBodyEffected(body, 1);
    SetOverride(body, false);
}

void AttractionBeam::OnPartStart() {
    BindMountedSwitches(*this);
    lengthSetting = partData->GetSetting(S::kBeamLength);
}

void AttractionBeam::RestoreFromData(std::shared_ptr<PartData> d) {
    // The new data must be in place first, since the length setting is fetched from it; the
    // pointer kept from the old data would go stale.
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    lengthSetting = partData->GetSetting(S::kBeamLength);
    ResetToLastKnown();
}

void AttractionBeam::OnPartFixedStep() {
    float dt = time().fixedDeltaTime;
    const float* force = SettingValue(*this, S::kForce);
    if (AttractionBeamEffector* e = attractionBeamEffector.get(); e && force) e->PullForce = *force;
    const float* sw = SettingValue(*this, S::kControlSwitch);
    on = sw && *sw == 1;
    // A missing switch value counts as off, and a negative length as zero, so the cone never turns
    // inside out.
    float t = on && lengthSetting ? std::max(0.f, lengthSetting->Value) : 0.f;
    // A step of 0.02 s covers half the remaining way; the cap at 1 keeps long steps from
    // overshooting.
    if (Object* beam = beamTx.get())
        BeamEffector::EaseArea(*beam, {t, t, 1}, std::min(1.f, dt * 25));
    // The rings of the cone run in toward the emitter.
    if (MeshRenderer* mr = beamMeshRenderer.get())
        if (Material* m = mr->material().get())
            m->mainTextureOffset.y = std::fmod(m->mainTextureOffset.y + dt * 0.8f, 1.f);
}

std::vector<std::pair<std::string, double>> AttractionBeam::LiveState() const {
    Object* beam = beamTx.get();
    AttractionBeamEffector* e = attractionBeamEffector.get();
    return {{S::State::kOn, on ? 1 : 0},
            {S::State::kBeam, beam ? beam->transform.localScale().y : 0},
            {S::State::kInside, e ? e->Inside() : 0}};
}

}  // namespace bw
