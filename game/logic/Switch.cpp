#include "game/logic/Switch.h"

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/logic/CustomButton.h"
#include "game/records/PartSetting.h"

namespace bw {

void Switch::Awake() { SetSwitch(false); }

Part* Switch::GetPart() const {
    return object() ? object()->GetComponentInParent<Part>() : nullptr;
}

void Switch::SetSwitch(bool s) {
    shownOn_ = s;
    if (Object* knob = knobTx.get())
        knob->transform.SetLocalRotation(Quaternion::Euler({s ? kOnAngle : kOffAngle, 0, 0}));
    if (MeshRenderer* lamp = indicatorRenderer.get()) {
        auto& look = s ? materialOn : materialOff;
        if (look) lamp->sharedMaterial = look;
    }
}

bool Switch::SetButtons(bool s) {
    if (!setting || !scene()) return false;
    bool found = false;
    // The logic forces switches every frame: the kept list of buttons, not a search of the scene.
    for (CustomButton* b : scene()->Registered<CustomButton>()) {
        if (b->setting != setting || b->object()->destroyPending()) continue;
        b->SetState(s);
        found = true;
    }
    return found;
}

void Switch::HitSwitch() {
    if (!setting) return;
    bool on = setting->Value == 0;
    // A toggle on the same setting must not keep showing the old state after a tap.
    SetButtons(on);
    setting->Value = on ? 1.f : 0.f;
    SetSwitch(setting->Value == 1);
}

void Switch::ForceSwitch(bool s) {
    if (!setting) return;
    if (!SetButtons(s)) setting->Value = s ? 1.f : 0.f;
    // A button may show a different mounted switch (or none): this lever follows in any case.
    SetSwitch(s);
}

}  // namespace bw
