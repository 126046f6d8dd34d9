/*
 * Shows one part's settings as a list of editable rows and turns everything changed while the list
 * is open into one undo step. OpenPanel drops the old rows, hides the other screen items and
 * builds a row for each displayable setting; each row reports edits through a callback that raises
 * the shared edited_ flag. ClosePanel reads that flag, calls addSave if it is set, then clears the
 * flag and the part. Update closes the list when its part disappears. HasRow and MakeRow must
 * agree on the setting types they accept.
 */
#include "game/editor/AdvancedSettingsPanel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/editor/JointSelectorUI.h"
#include "game/editor/rows/SettingAxis2D.h"
#include "game/editor/rows/SettingBoolean.h"
#include "game/editor/rows/SettingColor.h"
#include "game/editor/rows/SettingFloat.h"
#include "game/editor/rows/SettingJointSelect.h"
#include "game/editor/rows/SettingOptions.h"
#include "game/editor/rows/SettingScaler.h"
#include "game/editor/rows/SettingSwitch.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

AdvancedSettingsPanel* AdvancedSettingsPanel::instance = nullptr;

void AdvancedSettingsPanel::Awake() {
    // A second panel destroys its own object and leaves instance on the first one.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void AdvancedSettingsPanel::OnDestroy() {
    // The comparison keeps a rejected duplicate from clearing the pointer to the live panel.
    if (instance == this) instance = nullptr;
}

AdvancedSettingsPanel::~AdvancedSettingsPanel() {
    if (instance == this) instance = nullptr;
}

bool AdvancedSettingsPanel::HasRow(PartSettingType t) {
    switch (t) {
        case PartSettingType::Float:
        case PartSettingType::Boolean:
        case PartSettingType::Switch:
        case PartSettingType::Scaler:
        case PartSettingType::Axis2D:
        case PartSettingType::Options:
        case PartSettingType::Color:
        case PartSettingType::JointSelect:
            return true;
        default:
            return false;
    }
}

// Returns null for the types HasRow refuses. OpenPanel uses the result without a null check, so a
// type added to HasRow needs a case here too.
PartSettingRow* AdvancedSettingsPanel::MakeRow(PartSettingType t, Object& o) {
    switch (t) {
        case PartSettingType::Float:
            return o.AddComponent<SettingFloat>();
        case PartSettingType::Boolean:
            return o.AddComponent<SettingBoolean>();
        case PartSettingType::Switch:
            return o.AddComponent<SettingSwitch>();
        case PartSettingType::Scaler:
            return o.AddComponent<SettingScaler>();
        case PartSettingType::Axis2D:
            return o.AddComponent<SettingAxis2D>();
        case PartSettingType::Options:
            return o.AddComponent<SettingOptions>();
        case PartSettingType::Color:
            return o.AddComponent<SettingColor>();
        case PartSettingType::JointSelect:
            return o.AddComponent<SettingJointSelect>();
        default:
            return nullptr;
    }
}

void AdvancedSettingsPanel::ClearRows() {
    // A row whose object is already gone reads as null and is skipped.
    for (auto& r : rows)
        if (r) scene()->Destroy(r->object());
    rows.clear();
}

void AdvancedSettingsPanel::OpenPanel(Part* p) {
    ClearRows();
    if (auto* joints = JointSelectorUI::instance) joints->Close();
    part = p;
    edited_ = false;
    // A null part or one without a record ends in ClosePanel, which also resets part. With edited_
    // already false, that path records no undo step.
    if (!p || !p->partData) {
        ClosePanel();
        return;
    }
    if (auto* canvas = CanvasController::instance) canvas->HideItems();
    if (ourWindow) ourWindow->SlideIn();
    partNameInput = p->partData->PartName.value_or("");
    Object* content = contentPanel ? contentPanel.get() : object();
    // Rows hold this reference rather than a bare this, so an edit reported after the panel is
    // gone does nothing.
    Ref<AdvancedSettingsPanel> self = this;
    for (auto& s : p->partData->partSettings) {
        if (!s || !HasRow(s->PartSettingType)) continue;
        Object* o = scene()->CreateObject("Row " + s->SettingName.value_or(""), content);
        PartSettingRow* row = MakeRow(s->PartSettingType, *o);
        row->edited = [self] {
            if (self) self->edited_ = true;
        };
        row->Setup(p, p->partData, s);
        row->SetValue(s->Value);
        rows.emplace_back(row);
    }
    scrollToTop = true;
}

void AdvancedSettingsPanel::ClosePanel() {
    if (clearPartPick) clearPartPick();
    if (auto* joints = JointSelectorUI::instance) joints->Close();
    // Taken before SlideOut, because the items are shown again only if the list was open when the
    // close began.
    bool wasOpen = IsOpen();
    if (ourWindow) ourWindow->SlideOut();
    ClearRows();
    if (wasOpen)
        if (auto* canvas = CanvasController::instance) canvas->ShowItems();
    // Everything changed in the list is one step back for undo.
    if (edited_ && part && addSave) addSave();
    // Reset only after the addSave check above, which needs both edited_ and part.
    edited_ = false;
    part = nullptr;
}

// Changes the record at once but saves nothing itself: three renames followed by a close give one
// addSave call.
void AdvancedSettingsPanel::UpdatePartName(const std::string& s) {
    Part* p = part.get();
    if (!p || !p->partData) return;
    p->partData->PartName = s;
    partNameInput = s;
    edited_ = true;
}

bool AdvancedSettingsPanel::IsOpen() const { return ourWindow && ourWindow->shown(); }

// Compares names exactly and returns the first match, so with duplicate names the later rows
// cannot be reached here.
PartSettingRow* AdvancedSettingsPanel::Row(const std::string& settingName) const {
    for (auto& r : rows)
        if (r && r->infoText == settingName) return r.get();
    return nullptr;
}

void AdvancedSettingsPanel::Update() {
    // The part went away under the open list (undo, clear, a load): nothing is left to edit.
    if (IsOpen() && !part) ClosePanel();
}

}  // namespace bw
