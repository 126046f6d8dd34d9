/*
 * Drives another part through a belt. The part is remembered by its id in the control wheel
 * setting, and each physics step looks it up again, works out a torque from the switch settings,
 * adds it to the part's first body and then lays the belt. PartSelected keeps the stored id, the
 * driven part and its selection mark in line, whether the choice comes from the belt tool, a
 * restored record or a snapped belt. While the editor draws the belt, the step still drives but
 * leaves the belt pieces alone.
 */
#include "game/parts/propulsion/Engine.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/parts/propulsion/EngineBelt.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

// A missing setting counts as off, and so does any value other than exactly 1.
bool On(const PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    return s && s->Value == 1;
}

}  // namespace

std::shared_ptr<PartSetting> Engine::TemplateBrakeSetting() {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = PropulsionSettings::kBrakeControlSwitch;
    s->PartSettingType = PartSettingType::Switch;
    s->StringValue = "Switch";
    s->Max = 1;
    s->IndexValue = 2;  // shown by the third mounted switch
    return s;
}

void Engine::Bind() {
    // Records saved before engines had a brake get the template's.
    if (!partData->GetSetting(PropulsionSettings::kBrakeControlSwitch))
        partData->AddSetting(*TemplateBrakeSetting());
    BindMountedSwitches(*this);
}

// Scales x and y alike and keeps z at 1, so 1.5 gives {1.5, 1.5, 1}. A missing, zero or negative
// value leaves the present scale alone.
void Engine::ApplyScale() {
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    if (s && s->Value > 0) transform().SetLocalScale({s->Value, s->Value, 1});
}

// When the id finds no part, the stored id is kept rather than cleared: StepFixed looks it up
// afresh and drives the part once it can be found.
void Engine::Reattach() {
    auto wheel = partData->GetSetting(PropulsionSettings::kControlWheel);
    auto* w = WorldController::instance;
    Part* p = wheel && wheel->IndexValue != -1 && w ? w->GetPartById(wheel->IndexValue) : nullptr;
    if (p) PartSelected(p);
}

void Engine::OnPartStart() {
    Bind();
    ApplyScale();
    ShowBelt(false);
    Reattach();
}

void Engine::RestoreFromData(std::shared_ptr<PartData> d) {
    // The new record must be in place first, since the calls below read their settings from it.
    SetPartData(std::move(d));
    ResetToLastKnown();
    Bind();
    Reattach();
    ApplyScale();
    RestoreControls();
}

void Engine::PartSelected(Part* p) {
    if (p == this) p = nullptr;  // an engine cannot drive itself
    // The old part loses its mark only if the choice really changes; choosing the same part again
    // leaves it selected.
    if (Part* old = spinPart.get(); old && old != p) old->SetSelected(false);
    spinPart = p;
    auto wheel = partData->GetSetting(PropulsionSettings::kControlWheel);
    if (!p) {
        if (wheel) wheel->IndexValue = -1;
        if (!_handling) ShowBelt(false);
        return;
    }
    p->SetSelected(true);
    // The id goes into the record, and it is this id, not spinPart, that StepFixed follows.
    if (wheel) wheel->IndexValue = p->partData->pid;
}

void Engine::SetHandlingConnection(bool set) {
    _handling = set;
    ShowBelt(set);
}

void Engine::ShowBelt(bool show) {
    for (Object* o : {beltTx_EngineSide.get(), beltTx_Middle.get(), beltTx_EffectorSide.get()})
        if (o && o->activeSelf() != show) o->SetActive(show);
}

bool Engine::BeltShown() const {
    // The middle piece can answer for all three because ShowBelt switches them together; a hidden
    // parent also counts as not shown.
    Object* o = beltTx_Middle.get();
    return o && o->activeInHierarchy();
}

void Engine::ScrollBelt(float dv) {
    for (Object* o : {beltTx_EngineSide.get(), beltTx_Middle.get(), beltTx_EffectorSide.get()})
        if (auto* mr = o ? o->GetComponent<MeshRenderer>() : nullptr; mr && mr->sharedMaterial)
            mr->sharedMaterial->mainTextureOffset.y += dv;
}

void Engine::OnPartFixedStep() {
    // Cleared before the step, so an early return in StepFixed leaves zero and the hum is not kept
    // up by an old torque.
    torque = 0;
    StepFixed();
    auto* w = WorldController::instance;
    PropulsionSounds::Drive(sound.get(), torque != 0 && w && w->playState == PlayState::Play, 0.5f);
}

void Engine::StepFixed() {
    auto wheel = partData->GetSetting(PropulsionSettings::kControlWheel);
    int id = wheel ? wheel->IndexValue : -1;
    if (id == -1) {
        if (!_handling) ShowBelt(false);
        return;
    }
    auto* w = WorldController::instance;
    Part* driven = w ? w->GetPartById(id) : nullptr;
    if (!driven || driven == this) return;  // gone: nothing until the setting changes
    bool forward = On(*partData, PropulsionSettings::kForwardControlSwitch);
    bool reverse = On(*partData, PropulsionSettings::kReverseControlSwitch);
    auto power = partData->GetSetting(PropulsionSettings::kEnginePower);
    float p = power ? power->Value : 0;
    // With a power of 10, forward gives -10 (clockwise), reverse gives 10, and both together
    // cancel to 0.
    if (forward) torque = -p;
    if (reverse) torque += p;
    Rigidbody2D* body = driven->partBodies.empty() ? nullptr : driven->partBodies[0].get();
    // The brake wins over the drive: a torque added in the same step would turn the stopped part
    // again before the step ends, and a braked wheel would creep on.
    if (On(*partData, PropulsionSettings::kBrakeControlSwitch)) {
        torque = 0;
        if (body) body->SetAngularVelocity(0);
    }
    if (body && torque != 0) body->AddTorque(torque);
    if (_handling) return;  // the editor lays the belt meanwhile

    Object* near = beltTx_EngineSide.get();
    Vector3 from = near ? near->transform.position() : transform().position();
    Vector3 at = driven->transform().position();
    // The target takes the belt's own z, so the length is measured in the plane only: with the
    // default limit of 8, offsets of 5 and 6 (about 7.8) hold, while 6 and 6 (about 8.5) snap.
    Vector3 target{at.x, at.y, from.z};
    if ((target - from).magnitude() > maxDistance) {
        // Stretched too far: the belt snaps and is not drawn again.
        PartSelected(nullptr);
        return;
    }
    ShowBelt(true);
    if (auto* belt = object()->GetComponent<EngineBelt>()) LayBelt(*belt, target);
    float dt = time().fixedDeltaTime;
    // With both switches on the two shifts cancel, as the torques do.
    if (reverse) ScrollBelt(-dt);
    if (forward) ScrollBelt(dt);
}

std::vector<std::pair<std::string, double>> Engine::LiveState() const {
    namespace S = PropulsionSettings::State;
    auto wheel = partData->GetSetting(PropulsionSettings::kControlWheel);
    // The torque is the last step's, while the switches and the driven id are read from the
    // settings now.
    return {{S::kTorque, torque},
            {S::kDriven, wheel ? wheel->IndexValue : -1},
            {S::kBelt, BeltShown() ? 1 : 0},
            {S::kOn, On(*partData, PropulsionSettings::kForwardControlSwitch) ? 1 : 0},
            {S::kReverse, On(*partData, PropulsionSettings::kReverseControlSwitch) ? 1 : 0},
            {S::kBrake, On(*partData, PropulsionSettings::kBrakeControlSwitch) ? 1 : 0}};
}

void EngineBelt::SetHandlingConnection(bool on) {
    Engine* e = engine.get();
    if (!e) return;
    auto wheel = e->partData->GetSetting(PropulsionSettings::kControlWheel);
    // The id at the press is kept to compare on release: from 4 to 7 saves an undo step, while
    // letting go with 4 still chosen saves none.
    if (on) drivenAtPress = wheel ? wheel->IndexValue : -1;
    e->SetHandlingConnection(on);
    // A belt drawn to another part (or taken off) is an edit the player can undo.
    if (!on && wheel && wheel->IndexValue != drivenAtPress)
        if (auto* sim = SimulationControlUI::instance) sim->AddSave();
}

void EngineBelt::PartSelected(Part* p) {
    if (Engine* e = engine.get()) e->PartSelected(p);
}

}  // namespace bw
