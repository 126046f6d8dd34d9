/*
 * Pays out and reels in a hook on a rope whose length lives in the part's settings. Each fixed
 * step reports whether the hook is home, draws the rope, moves the length by the switches and
 * copies it to two joints. The distance joint caps how far the hook can go, and the spring draws
 * it in when the rope is shorter than its hang. Starting and restoring build the joints before
 * applying the length, since there is nothing to apply it to otherwise.
 */
#include "game/parts/winch/Winch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/Antenna.h"
#include "game/logic/MountedSignals.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

/// The soft pull that reels the hook in: firm, and damped so the hook does not bounce home.
constexpr float kSpringFrequency = 3, kSpringDamping = 0.7f;

bool On(const std::shared_ptr<PartSetting>& s) { return s && s->Value == 1; }

/// The value kept within Min..Max (a file may carry them swapped, or a value that is no number).
float WithinRange(const PartSetting& s, float v) {
    float lo = std::min(s.Min, s.Max), hi = std::max(s.Min, s.Max);
    // Tested first because a NaN would slip through the comparisons below. It becomes the low end,
    // or 0 when that is not finite either.
    if (!std::isfinite(v)) return std::isfinite(lo) ? lo : 0;
    return std::min(std::max(v, lo), hi);
}

}  // namespace

void Winch::OnPartStart() {
    BindMountedSwitches(*this);
    BuildJoints();
    ApplyLength();
    DrawRope();
}

void Winch::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    BuildJoints();
    ApplyLength();
    DrawRope();
    RestoreControls();
}

void Winch::BuildJoints() {
    Rigidbody2D* drum = partBodies.empty() ? nullptr : partBodies[0].get();
    Rigidbody2D* hook = hookBody.get();
    // An existing rope joint ends the call, so restoring a started winch does not add a second
    // pair of joints.
    if (!drum || !hook || ropeJoint) return;
    auto* rope = drum->object()->AddComponent<DistanceJoint2D>();
    rope->SetConnectedBody(hook);
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetAnchor({0, 0});
    rope->SetConnectedAnchor({0, 0});
    // The rope can go slack: the hook may come nearer than the length but not farther.
    rope->SetMaxDistanceOnly(true);
    rope->SetEnableCollision(true);
    ropeJoint = rope;
    auto* spring = drum->object()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(hook);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAnchor({0, 0});
    spring->SetConnectedAnchor({0, 0});
    spring->SetEnableCollision(true);
    spring->SetFrequency(kSpringFrequency);
    spring->SetDampingRatio(kSpringDamping);
    // Off until ApplyLength compares the rope with the hook's hang; a spring left on would also
    // push the hook away when it is too near.
    spring->SetEnabled(false);
    springJoint = spring;
}

float Winch::HookDistance() const {
    Rigidbody2D* drum = partBodies.empty() ? nullptr : partBodies[0].get();
    Rigidbody2D* hook = partBodies.size() > 1 ? partBodies[1].get() : nullptr;
    return drum && hook ? (hook->position() - drum->position()).magnitude() : 0;
}

float Winch::NextLength(float dt) const {
    auto length = partData->GetSetting(WinchSettings::kRopeLength);
    if (!length) return 0;
    float l = length->Value;
    bool out = On(partData->GetSetting(WinchSettings::kReleaseWinch));
    bool in = On(partData->GetSetting(WinchSettings::kRetractWinch));
    if (out && !in) {
        auto speed = partData->GetSetting(WinchSettings::kReleaseSpeed);
        // At speed 4 and a step of 0.02 s the rope grows by 0.04. With the hook 3 away, growth
        // stops at a length of 8, and a rope already longer is held rather than shortened.
        float longer = l + dt * (speed ? speed->Value : 0) * 0.5f;
        // Never more slack than a few units: a rope paid out onto the ground only tangles.
        if (longer <= HookDistance() + kMaxSlack) l = longer;
    } else if (in && !out) {
        auto speed = partData->GetSetting(WinchSettings::kRetractSpeed);
        l -= dt * (speed ? speed->Value : 0);
    }
    return WithinRange(*length, l);
}

// Writes the clamped length back, so the setting and the joints agree. The joints get at least 0,
// because a range reaching below zero would otherwise give them a negative distance.
void Winch::ApplyLength() {
    auto length = partData->GetSetting(WinchSettings::kRopeLength);
    if (!length) return;
    length->Value = WithinRange(*length, length->Value);
    float l = std::max(length->Value, 0.f);
    if (DistanceJoint2D* j = ropeJoint.get(); j && j->distance() != l) j->SetDistance(l);
    if (SpringJoint2D* s = springJoint.get()) {
        if (s->distance() != l) s->SetDistance(l);
        Object* mouth = ropeMesh.get();
        Rigidbody2D* hook = hookBody.get();
        Vector3 from = mouth ? mouth->transform.position() : transform().position();
        float hang = hook ? (Vector2{from.x, from.y} - hook->position()).magnitude() : 0;
        // Measured from the rope's mouth when there is one, not from the drum's body. A rope of 2
        // with the hook hanging 2.5 away turns the spring on; once the hang is 2 or less it goes
        // off.
        bool pull = l < hang;
        if (s->enabled() != pull) s->SetEnabled(pull);
    }
}

void Winch::OnPartFixedStep() {
    // Judged on the positions at the start of the step, before the length changes.
    bool home = HookDistance() <= kHomeReach;
    if (!partAntennas.empty())
        if (Antenna* a = partAntennas[0].get()) a->sendOn = home;
    if (MeshRenderer* lamp = homeLamp.get()) {
        const auto& look = home ? homeOn : homeOff;
        if (look && lamp->sharedMaterial != look) lamp->sharedMaterial = look;
    }
    DrawRope();
    // Only the setting is written here; ApplyLength must follow for the joints to feel it.
    if (auto length = partData->GetSetting(WinchSettings::kRopeLength))
        length->Value = NextLength(time().fixedDeltaTime);
    ApplyLength();
}

void Winch::DrawRope() {
    Object* mesh = ropeMesh.get();
    Rigidbody2D* hook = hookBody.get();
    if (!mesh || !hook) return;
    Vector3 from = mesh->transform.position();
    Vector2 to = hook->position() - Vector2{from.x, from.y};
    float d = to.magnitude();
    // The strip hangs along its own -y: turned so that it points at the hook.
    float deg = d > 1e-6f ? std::atan2(to.y, to.x) * 180 / std::numbers::pi_v<float> + 90 : 0;
    // The added 90 turns an angle counted from +x into one counted from -y: a hook straight below
    // gives -90 + 90 = 0, one straight to the right gives 90.
    mesh->transform.SetRotation(Quaternion::Euler({0, 0, deg}));
    // A hook 4 away gives a scale of 2, and the texture repeat takes the same figure, so the
    // rope's pattern keeps its density as it lengthens.
    mesh->transform.SetLocalScale({1, d * 0.5f, 1});
    if (auto* mr = mesh->GetComponent<MeshRenderer>())
        if (Material* m = mr->material().get()) m->mainTextureScale = {1, d * 0.5f};
}

std::vector<std::pair<std::string, double>> Winch::LiveState() const {
    namespace S = WinchSettings::State;
    auto length = partData->GetSetting(WinchSettings::kRopeLength);
    SpringJoint2D* s = springJoint.get();
    return {{S::kLength, length ? length->Value : 0},
            {S::kHookDistance, HookDistance()},
            {S::kHome, HookDistance() <= kHomeReach ? 1 : 0},
            {S::kPulling, s && s->enabled() ? 1 : 0}};
}

}  // namespace bw
