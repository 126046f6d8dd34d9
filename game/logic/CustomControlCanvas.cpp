/*
 * Makes, replaces and removes the on-screen controls, which live as child objects of this canvas.
 * Add is the player's route: it checks the kind, removes the setting's old control, calls Create
 * and reports one edit. Create builds the object, its control component and its view, and reports
 * no edit and leaves the visible mark alone, so it also serves controls that are not a new edit. A
 * static pointer gives the controls and views access to the live canvas and its callbacks.
 */
#include "game/logic/CustomControlCanvas.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlView.h"
#include "game/logic/CustomSlider.h"
#include "game/logic/Joystick.h"
#include "game/records/PartSetting.h"

namespace bw {

CustomControlCanvas* CustomControlCanvas::instance = nullptr;

void CustomControlCanvas::Awake() {
    // The first canvas stays; a later one destroys its own object and never becomes the instance.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void CustomControlCanvas::OnDestroy() {
    // The comparison matters for a rejected duplicate, whose end must not clear the pointer to the
    // live canvas.
    if (instance == this) instance = nullptr;
}

CustomControlCanvas::~CustomControlCanvas() {
    if (instance == this) instance = nullptr;
}

std::optional<PartControlKind> CustomControlCanvas::KindByName(const std::string& name) {
    if (name == "button") return PartControlKind::Button;
    if (name == "toggle") return PartControlKind::Toggle;
    if (name == "slider") return PartControlKind::Slider;
    if (name == "joystick") return PartControlKind::Joystick;
    return std::nullopt;
}

const char* CustomControlCanvas::KindName(PartControlKind k) {
    switch (k) {
        case PartControlKind::Button:
            return "button";
        case PartControlKind::Toggle:
            return "toggle";
        case PartControlKind::Slider:
            return "slider";
        case PartControlKind::Joystick:
            return "joystick";
    }
    return "";
}

// A switch setting takes two kinds, button or toggle; float and 2D axis settings take one each,
// and other setting types take none.
bool CustomControlCanvas::Fits(const PartSetting& s, PartControlKind kind) {
    switch (s.PartSettingType) {
        case PartSettingType::Float:
            return kind == PartControlKind::Slider;
        case PartSettingType::Switch:
            return kind == PartControlKind::Button || kind == PartControlKind::Toggle;
        case PartSettingType::Axis2D:
            return kind == PartControlKind::Joystick;
        default:
            return false;
    }
}

CustomControl* CustomControlCanvas::Create(Part& p, std::shared_ptr<PartSetting> s,
                                           PartControlKind kind) {
    if (!s || !Fits(*s, kind)) return nullptr;
    Object* o = scene()->CreateObject(KindName(kind), object());
    CustomControl* c = nullptr;
    switch (kind) {
        case PartControlKind::Button:
        case PartControlKind::Toggle: {
            auto* b = o->AddComponent<CustomButton>();
            // Must be set before the toggle test further down, which decides whether the stored
            // value is shown.
            b->IsToggle = kind == PartControlKind::Toggle;
            c = b;
            break;
        }
        case PartControlKind::Slider:
            c = o->AddComponent<CustomSlider>();
            break;
        case PartControlKind::Joystick:
            c = o->AddComponent<Joystick>();
            break;
    }
    o->AddComponent<CustomControlView>();
    // Every kind is placed the same way: the base rule puts a never-moved control at the centre
    // and a moved one where the player left it.
    c->CustomControl::Setup(&p, s);
    // The virtual call comes second so that a kind can add its own binding. CustomButton's version
    // does not place the control, so the anchor set by the base call stands.
    c->Setup(&p, s);
    // A toggle starts out showing the stored value, and SetState also rounds that value to 0 or 1:
    // a stored 0.4 becomes 1. A push button is left alone, since it is on only while held.
    if (auto* b = dynamic_cast<CustomButton*>(c); b && b->IsToggle) b->SetState(s->Value > 0);
    // A control made during play starts without its grab handle.
    if (auto* w = WorldController::instance) c->SetPlayState(w->playState);
    return c;
}

CustomControl* CustomControlCanvas::Add(Part& p, const std::shared_ptr<PartSetting>& s,
                                        PartControlKind kind, std::string* why) {
    auto fail = [why](std::string text) -> CustomControl* {
        if (why) *why = std::move(text);
        return nullptr;
    };
    if (!s) return fail("no such setting");
    // Tested before the removal below, so a kind that does not fit leaves the existing control in
    // place.
    if (!Fits(*s, kind))
        return fail(std::string("a ") + KindName(kind) + " cannot drive setting \"" +
                    s->SettingName.value_or("") + "\"");
    Remove(p, s, false);  // one edit for the replacement, not two
    if (kind == PartControlKind::Button) s->IntValue = 0;
    if (kind == PartControlKind::Toggle) s->IntValue = 1;
    CustomControl* c = Create(p, s, kind);
    if (!c) return fail("the control could not be made");
    // Has to follow Remove, which clears this mark when it takes an old control away.
    s->CustomControlVisible = true;
    if (edited) edited();
    return c;
}

bool CustomControlCanvas::Remove(Part& p, const std::shared_ptr<PartSetting>& s) {
    return Remove(p, s, true);
}

bool CustomControlCanvas::Remove(Part& p, const std::shared_ptr<PartSetting>& s, bool edit) {
    if (!s) return false;
    auto* c = dynamic_cast<CustomControl*>(p.GetCustomControl(s.get()));
    if (!c) return false;
    auto& list = p.controlsList;
    // Unlisted and released from input blocking here, without waiting for the object's
    // destruction, which may still be pending when this returns.
    list.erase(std::remove(list.begin(), list.end(), Ref<PartControl>(c)), list.end());
    c->SetSuppress(false);
    scene()->Destroy(c->object());
    s->CustomControlVisible = false;
    if (edit && edited) edited();
    return true;
}

std::vector<CustomControl*> CustomControlCanvas::Controls() const {
    std::vector<CustomControl*> out;
    for (Object* o : object()->children()) {
        // Objects waiting to be destroyed are still children, so a control just replaced is left
        // out here.
        if (o->destroyPending()) continue;
        if (auto* c = o->GetComponent<CustomControl>()) out.push_back(c);
    }
    return out;
}

}  // namespace bw
