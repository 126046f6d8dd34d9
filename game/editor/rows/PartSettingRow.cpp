/*
 * Common ground of the settings rows: binds a row to one setting of a part, builds its child
 * controls and manages the setting's on-screen control. Derived rows call the base `Setup` first,
 * then the `Make...` helpers, whose object names are built from the `infoText` set there. Changes
 * are written to the shared setting before `Edited` is called, so the listener sees the new state.
 * Outcomes of adding or removing a control are reported through `Tell`.
 */
#include "game/editor/rows/PartSettingRow.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartControl.h"
#include "game/editor/ClickController.h"
#include "game/editor/EasySlider.h"
#include "game/logic/CustomControl.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/shell/ControlRow.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/UIButton.h"

namespace bw {

void PartSettingRow::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    rowPanel = object();
    part = p;
    data = std::move(d);
    setting = std::move(s);
    // A missing setting or name gives an empty text, not an error.
    infoText = setting ? setting->SettingName.value_or("") : std::string();
}

void PartSettingRow::SetValue(float f) {
    if (setting) setting->Value = f;
}

// Not virtual, so it writes the value even where a derived `SetValue` would hold it back.
void PartSettingRow::SetValueFromOverride(float f) {
    if (setting) setting->Value = f;
}

void PartSettingRow::SetTitle(const std::string& s) {
    std::string* field = TitleField();
    // Rows without a title field stop here, so neither the setting nor the control is touched.
    if (!setting || !field) return;
    setting->StringValue = s;
    *field = s;
    // The control may be absent or of another type; the cast then gives null and only the stored
    // title changes.
    if (auto* c = dynamic_cast<CustomControl*>(Control())) c->SetTitle(s);
    Edited();
}

// One child slider still in its set-up frames makes the whole row not ready; a row without sliders
// is ready at once.
bool PartSettingRow::Ready() const {
    for (Object* c : object()->children())
        if (auto* s = c->GetComponent<EasySlider>(); s && !s->update) return false;
    return true;
}

// With `infoText` "Power", "Add Slider" gives "Row Power Add Slider" and an empty `what` gives
// just "Row Power", without a trailing space.
std::string PartSettingRow::ControlName(const std::string& what) const {
    return "Row " + infoText + (what.empty() ? "" : " " + what);
}

PartControl* PartSettingRow::Control() const {
    Part* p = part.get();
    return p && setting ? p->GetCustomControl(setting.get()) : nullptr;
}

Object* PartSettingRow::Buttons() {
    // The container is made on first use, so rows without push buttons never get an empty one.
    if (!buttons_) {
        Object* o = scene()->CreateObject(ControlName("Buttons"), object());
        o->AddComponent<ControlRow>();
        buttons_ = o;
    }
    return buttons_.get();
}

Object* PartSettingRow::MakeButton(const std::string& what, const std::string& caption,
                                   std::function<void()> onClick, Object* parent) {
    Object* o = scene()->CreateObject(ControlName(what), parent ? parent : Buttons());
    auto* b = o->AddComponent<UIButton>();
    b->text = caption;
    b->onClick = std::move(onClick);
    return o;
}

// The slider comes back without a range or value; the caller still has to call its `Setup`.
EasySlider* PartSettingRow::MakeSlider(const std::string& what,
                                       std::function<void(float)> onChange) {
    Object* o = scene()->CreateObject(ControlName(what), object());
    auto* s = o->AddComponent<EasySlider>();
    s->onChangeEvent = std::move(onChange);
    return s;
}

RadioButtons* PartSettingRow::MakeChoices(const std::vector<std::string>& captions, float width,
                                          int initial, std::function<void(int)> onChoice) {
    Object* g = scene()->CreateObject(ControlName("Choices"), object());
    g->AddComponent<ControlRow>();
    auto* group = g->AddComponent<RadioButtons>();
    group->collapse = false;
    group->setOnStart = false;
    // Starts with nothing selected, so the `Select` below begins from a known state.
    group->selected = -1;
    for (size_t i = 0; i < captions.size(); ++i) {
        Object* o = scene()->CreateObject(ControlName(captions[i]), g);
        auto* b = o->AddComponent<RadioButton>();
        b->buttonText = captions[i];
        b->index = static_cast<float>(i);
        b->size = {width, 40};
        // Joins the button to its group; `index` is set beforehand and matches its place in
        // `group->buttons`.
        b->Setup(group);
        b->buttonImage = group->colorNotSelected;
        group->buttons.emplace_back(b);
    }
    // The first selection only shows the stored value (a place out of range selects nothing);
    // presses from then on reach the row.
    group->Select(initial >= 0 && initial < static_cast<int>(captions.size()) ? initial : -1);
    group->onChange = [onChoice = std::move(onChoice)](float v) {
        // Adding 0.5 before the cut rounds to the nearest place, so 0.9999 gives 1 and not 0. A
        // negative value means nothing is selected and is not passed on.
        if (v >= 0) onChoice(static_cast<int>(v + 0.5f));
    };
    return group;
}

bool PartSettingRow::AttachControl(PartControlKind kind, const std::string& message) {
    auto* area = CustomControlCanvas::instance;
    Part* p = part.get();
    if (!area || !p || !setting) return false;
    std::string why;
    // A refusal shows the reason filled into `why` and returns before `Edited`, so a failed
    // attempt records no undo step.
    if (!area->Add(*p, setting, kind, &why)) {
        Tell(why);
        return false;
    }
    Tell(message);
    Edited();
    return true;
}

bool PartSettingRow::DetachControl(const std::string& message) {
    auto* area = CustomControlCanvas::instance;
    Part* p = part.get();
    // Having no control to remove is not reported: the method returns false without a message or
    // an edit.
    if (!area || !p || !area->Remove(*p, setting)) return false;
    Tell(message);
    Edited();
    return true;
}

void PartSettingRow::Tell(const std::string& line) {
    // Without a click controller the line is dropped.
    if (auto* cc = ClickController::instance) cc->Feedback(line);
}

}  // namespace bw
