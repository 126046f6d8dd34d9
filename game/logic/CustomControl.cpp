/*
 * Binds an on-screen control to a part's setting and runs its move by the grab handle. A move
 * starts in SetGrab, which notes the pointer's offset; Update then shifts the anchor and copies it
 * to the setting until the pointer is let go, and SetGrab(false) reports an edit if the anchor
 * changed. Separately, SetSuppress tells the canvas when the editor must ignore world input, and
 * the teardown code withdraws that request.
 */
#include "game/logic/CustomControl.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

bool WorldPlaying() {
    auto* w = WorldController::instance;
    return w && w->playState == PlayState::Play;
}

}  // namespace

void CustomControl::SetupFromOverride(Part* p, std::shared_ptr<PartSetting> s) {
    part = p;
    setting = std::move(s);
    if (p) {
        Ref<PartControl> self = this;
        auto& list = p->controlsList;
        // Setup may run more than once on the same control, so it is listed just once.
        if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    }
    buttonText = setting && setting->StringValue ? *setting->StringValue : "";
    scale = 1;
}

void CustomControl::Setup(Part* p, std::shared_ptr<PartSetting> s) {
    SetupFromOverride(p, std::move(s));
    if (!setting) return;
    Vector2 def =
        setting->defaultScreenPosition ? setting->defaultScreenPosition->ToVector2() : Vector2{};
    Vector2 stored =
        setting->customControlAnchor ? setting->customControlAnchor->ToVector2() : kNeverPlaced;
    // A default other than (0, 0) beats the stored anchor and is written over it. The centre used
    // for a never-placed control is not written back, so the setting keeps its never-placed mark
    // until the control is dragged.
    if (def != Vector2{0, 0}) {
        SetAnchor(def);
        setting->customControlAnchor = SerializableVector2::From(anchor());
    } else if (stored == kNeverPlaced) {
        SetAnchor(defaultPosition);
    } else {
        SetAnchor(stored);
    }
    scale = 1;
}

void CustomControl::SetState(bool s) {
    if (setting) setting->Value = s ? 1.f : 0.f;
}

void CustomControl::SetValue(float f) {
    if (setting) setting->Value = f;
}

void CustomControl::SetAnchor(Vector2 a) {
    // Kept on the screen: a control dragged past an edge, or one a file places outside it, must
    // stay where the player can still grab it.
    a = {std::clamp(a.x, 0.f, 1.f), std::clamp(a.y, 0.f, 1.f)};
    if (!(a.x == a.x) || !(a.y == a.y)) a = defaultPosition;  // NaN from a file
    anchorMin = anchorMax = a;
}

void CustomControl::SetPlayState(PlayState ps) {
    grabButton = ps != PlayState::Play;
    // SetGrab refuses to start a move during play but still lets one end, so this works even if
    // the world is already playing.
    if (!grabButton && Grabbing) SetGrab(false);
}

bool CustomControl::PointerHeld() {
    if (Input::GetMouseButton(0)) return true;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    return false;
}

Vector2 CustomControl::GetMouseAnchorPosition() {
    Vector2 screen = Input::screenSize(), p = Input::mousePosition();
    // The first finger takes precedence over the mouse position.
    if (Input::touchCount() > 0) p = Input::GetTouch(0).position;
    if (screen.x <= 0 || screen.y <= 0) return defaultPosition;
    return {p.x / screen.x, p.y / screen.y};
}

void CustomControl::SetGrab(bool s) {
    if (s == Grabbing) return;
    if (s && WorldPlaying()) return;
    Grabbing = s;
    if (s) {
        // Keeps the control from jumping to the pointer: grabbed at 0.62 with the anchor at 0.50
        // the offset is 0.12, so a pointer at 0.70 puts the anchor at 0.58.
        buttonOffset = GetMouseAnchorPosition() - anchorMax;
        grabStart = anchorMax;
        return;
    }
    if (anchorMax == grabStart) return;
    if (auto* canvas = CustomControlCanvas::instance; canvas && canvas->edited) canvas->edited();
}

void CustomControl::SetSuppress(bool s) {
    // Passing on changes alone gives the canvas one removal for one request, however often a view
    // calls this per frame.
    if (s == suppressing_) return;
    suppressing_ = s;
    if (auto* canvas = CustomControlCanvas::instance; canvas && canvas->suppressInputs)
        canvas->suppressInputs(this, s);
}

std::string CustomControl::ControlName() const {
    int pid = part && part->partData ? part->partData->pid : -1;
    std::string name = setting && setting->SettingName ? *setting->SettingName : "";
    return "Control " + std::to_string(pid) + " " + name;
}

void CustomControl::Update() {
    if (Grabbing) {
        // Release is tested first, so the anchor stays where the last held frame put it.
        if (!PointerHeld()) {
            SetGrab(false);
        } else {
            SetAnchor(GetMouseAnchorPosition() - buttonOffset);
            if (setting) setting->customControlAnchor = SerializableVector2::From(anchor());
        }
    }
    ControlUpdate();
}

void CustomControl::OnDestroy() {
    // A control that goes while the pointer is on it must not leave the editor blocked.
    SetSuppress(false);
    if (Part* p = part.get()) {
        auto& list = p->controlsList;
        list.erase(std::remove(list.begin(), list.end(), Ref<PartControl>(this)), list.end());
    }
}

CustomControl::~CustomControl() {
    // Covers a control deleted without OnDestroy; after OnDestroy the flag is already false and
    // nothing is sent twice.
    if (suppressing_)
        if (auto* canvas = CustomControlCanvas::instance; canvas && canvas->suppressInputs)
            canvas->suppressInputs(this, false);
}

}  // namespace bw
