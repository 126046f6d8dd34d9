/*
 * Moves bodies lying on a belt and shapes the belt to its length setting. The part's fixed step
 * clears the trigger's record of carried bodies, updates the antenna and works out `speed` from
 * the two switches; the trigger's stay callback then reads that speed and shifts each eligible
 * body. Enter and exit maintain the set of bodies inside, which both the antenna and the carrying
 * depend on.
 */
#include "game/parts/fields/ConveyorBelt.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = FieldsSettings;

bool ConveyorBeltTrigger::Carries(Collider2D& other, Rigidbody2D*& body) {
    // Only what lies in the areas: our belt's box inside someone else's area is not that.
    body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return false;
    ConveyorBelt* belt = conveyorBelt.get();
    if (!belt) return false;
    // Looked up on each call because joints can change while a body lies in the area. The belt's
    // own body is expected in this family, so the belt does not try to carry itself.
    std::vector<Rigidbody2D*> family = belt->GetJointFamily();
    return std::find(family.begin(), family.end(), body) == family.end();
}

void ConveyorBeltTrigger::OnTriggerEnter2D(Collider2D& other) {
    Rigidbody2D* body = nullptr;
    if (Carries(other, body)) inside_.Enter(*body);
}

// Skips the joint family test, so a body that was joined to the belt after entering is still taken
// off the list when it leaves.
void ConveyorBeltTrigger::OnTriggerExit2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (body && !other.isTrigger()) inside_.Exit(*body);
}

void ConveyorBeltTrigger::OnTriggerStay2D(Collider2D& other) {
    ConveyorBelt* belt = conveyorBelt.get();
    auto* world = WorldController::instance;
    if (!belt || belt->speed == 0 || !world || world->playState != PlayState::Play) return;
    Rigidbody2D* body = nullptr;
    if (!Carries(other, body) || !inside_.Contains(*body)) return;
    // A part fixed in place stays there; and a body in both areas, or with several colliders in
    // them, is carried once a step.
    if (body->bodyType() != RigidbodyType2D::Dynamic ||
        (body->constraints() & RigidbodyConstraints2D::FreezePosition))
        return;
    // The insert fails for a body already moved since the last NewStep, so a second collider or
    // area cannot double its travel.
    if (!carried_.insert(body).second) return;
    Vector3 r = belt->transform().right();
    Vector2 step = Vector2{r.x, r.y} * belt->speed;
    float len = step.magnitude(), dt = time().fixedDeltaTime;
    // Speed is -1 or 1 here, so the step starts one unit long and is cut to dt: at 0.02 s the body
    // moves 0.02 units, which makes one unit per second.
    if (len > dt) step = step / len * dt;
    body->SetPosition(body->position() + step);
}

void ConveyorBelt::OnPartStart() {
    BindMountedSwitches(*this);
    lengthSetting = partData->GetSetting(S::kBeltLength);
    Shape();
}

void ConveyorBelt::RestoreFromData(std::shared_ptr<PartData> d) {
    // Comes first because the length setting is read from the new data, and Shape at the end needs
    // that setting.
    SetPartData(std::move(d));
    lengthSetting = partData->GetSetting(S::kBeltLength);
    BindMountedSwitches(*this);
    RestoreControls();
    ResetToLastKnown();
    Shape();
}

void ConveyorBelt::Shape() {
    // The floor of 0.1 keeps a zero or negative length from collapsing or mirroring the belt;
    // without a setting the length is 1.
    float L = lengthSetting ? std::max(lengthSetting->Value, 0.1f) : 1.f;
    auto place = [](Object* o, Vector3 p) {
        if (o && o->transform.localPosition() != p) o->transform.SetLocalPosition(p);
    };
    auto stretch = [L](Object* o) {
        if (!o) return false;
        Vector3 s{L, 1, 1};
        if (o->transform.localScale() == s) return false;
        o->transform.SetLocalScale(s);
        return true;
    };
    // The rollers sit half a length either side of the middle, so a length of 4 puts them at -2
    // and 2. They are moved, not stretched, and keep their own z.
    if (Object* l = SideLeftTx.get()) place(l, {-L / 2, 0, l->transform.localPosition().z});
    if (Object* r = SideRightTx.get()) place(r, {L / 2, 0, r->transform.localPosition().z});
    stretch(CenterTx.get());
    stretch(TriggerTop.get());
    stretch(TriggerBottom.get());
    // The texture repeats in proportion to the length, so its pattern is not stretched with the
    // mesh. It is updated when the scale has changed.
    if (stretch(MiddleBeltTx.get()))
        if (MeshRenderer* mr = MiddleRenderer.get())
            if (Material* m = mr->material().get()) m->mainTextureScale = {L, 1};
}

void ConveyorBelt::OnPartFixedStep() {
    ConveyorBeltTrigger* trigger = beltTrigger.get();
    // Must run every step, or bodies carried once would stay marked and never move again.
    if (trigger) trigger->NewStep();
    bool loaded = trigger && !trigger->bodies().empty();
    if (Antenna* a = antenna.get()) a->sendOn = loaded;
    // The antenna and shape are updated before the play check, so a changed length shows outside
    // play as well.
    Shape();
    auto* world = WorldController::instance;
    if (!world || world->playState != PlayState::Play) return;
    const float* right = SettingValue(*this, S::kControlSwitchRight);
    const float* left = SettingValue(*this, S::kControlSwitchLeft);
    // Right gives 1, left gives -1, and both together cancel to 0; a missing value counts as off.
    speed = (right && *right == 1 ? 1.f : 0.f) - (left && *left == 1 ? 1.f : 0.f);
    if (speed == 0) return;
    // Keeps the belt's first body from sleeping while the belt runs.
    if (Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get()) body->WakeUp();
    // The offset moves against the running direction by 0.1 a step, and fmod keeps it between -1
    // and 1 however long the belt runs.
    for (MeshRenderer* mr : {MiddleRenderer.get(), LeftRenderer.get(), RightRenderer.get()})
        if (Material* m = mr ? mr->material().get() : nullptr)
            m->mainTextureOffset.x = std::fmod(m->mainTextureOffset.x - speed * 0.1f, 1.f);
}

std::vector<std::pair<std::string, double>> ConveyorBelt::LiveState() const {
    Antenna* a = antenna.get();
    return {
        {S::State::kSpeed, speed},
        {S::State::kBodies, beltTrigger ? static_cast<double>(beltTrigger->bodies().size()) : 0},
        {S::State::kLoaded, a && a->sendOn ? 1 : 0}};
}

}  // namespace bw
