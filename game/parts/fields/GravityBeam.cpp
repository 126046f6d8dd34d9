/*
 * Runs a column that gives the bodies inside it a chosen gravity scale. Each fixed step copies the
 * gravity setting into the effector, eases the column toward its set length or toward zero, and
 * scrolls the pattern. The effector changes bodies through its Hold and Release overrides, so the
 * part never touches them itself.
 */
#include "game/parts/fields/GravityBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = FieldsSettings;

void GravityEffector::SetBodyGravity(Rigidbody2D& body, float g) { body.SetGravityScale(g); }

void GravityEffector::Hold(Rigidbody2D& body) {
    SetBodyGravity(body, UseGravity);
    SetOverride(body, true);
}

// Gravity returns to a plain 1, whatever scale the body had before it was held.
void GravityEffector::Release(Rigidbody2D& body) {
    SetBodyGravity(body, 1);
    SetOverride(body, false);
}

// Positive angles turn counter-clockwise: {0, -1} by 90 degrees becomes {1, 0}.
Vector2 GravityBeam::RotateVector(Vector2 v, float angle) {
    float a = angle * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Must run again after SetPartData, or the pointers would still refer to the previous data's
// settings.
void GravityBeam::CacheSettings() {
    lengthSetting = partData->GetSetting(S::kBeamLength);
    widthSetting = partData->GetSetting(S::kBeamWidth);
}

void GravityBeam::OnPartStart() {
    BindMountedSwitches(*this);
    CacheSettings();
    SetSize();
}

void GravityBeam::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    CacheSettings();
    ResetToLastKnown();
    SetSize();
}

void GravityBeam::SetSize() {
    float w = widthSetting ? widthSetting->Value : 1;
    // Written as a negated comparison so that NaN also falls back to 1.
    if (!(w > 0.01f)) w = 1;  // no width divides the switch's size by nothing
    transform().SetLocalScale({w, 1, 1});
    // The switch sits on the widened part, so the inverse scale cancels it: at width 2 it gets
    // 0.5.
    if (Switch* sw = powerSwitch.get())
        if (Object* so = sw->object()) so->transform.SetLocalScale({1 / w, 1, 1});
}

void GravityBeam::OnPartFixedStep() {
    // A width set in the settings panel takes effect at once.
    if (widthSetting && widthSetting->Value > 0.01f &&
        transform().localScale().x != widthSetting->Value)
        SetSize();
    float dt = time().fixedDeltaTime;
    const float* gravity = SettingValue(*this, S::kGravity);
    float g = gravity ? *gravity : 1;
    if (GravityEffector* e = gravityEffector.get()) e->UseGravity = g;
    const float* sw = SettingValue(*this, S::kControlSwitch);
    on = sw && *sw == 1;
    float t = on && lengthSetting ? std::max(0.f, lengthSetting->Value) : 0.f;
    if (Object* beam = beamTx.get())
        BeamEffector::EaseArea(*beam, {1, t, 1}, std::min(1.f, dt * 25));
    if (MeshRenderer* mr = beamMeshRenderer.get())
        if (Material* m = mr->material().get()) {
            float w = widthSetting ? widthSetting->Value : 1;
            // One tile covers four units: width 1 and length 8 give {0.25, 2}.
            m->mainTextureScale = {w * 0.25f, t * 0.25f};
            m->mainTextureOffset = offset;
            Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
            float angle = body ? body->rotation() : 0;
            // Turning world down by minus the body's angle expresses it in the beam's own frame,
            // so a tilted beam still streams along real gravity. A negative g reverses the flow.
            offset += RotateVector({0, -1}, -angle) * (g * 0.2f * dt);
            // The pattern repeats: keep the scroll small so it stays exact over long plays.
            offset = {std::fmod(offset.x, 1.f), std::fmod(offset.y, 1.f)};
        }
}

// The beam value is the current eased length, not the setting.
std::vector<std::pair<std::string, double>> GravityBeam::LiveState() const {
    Object* beam = beamTx.get();
    GravityEffector* e = gravityEffector.get();
    return {{S::State::kOn, on ? 1 : 0},
            {S::State::kBeam, beam ? beam->transform.localScale().y : 0},
            {S::State::kInside, e ? e->Inside() : 0}};
}

}  // namespace bw
