/*
 * Gives the row one button that opens the shared joint selector on this row's setting.
 */
#include "game/editor/rows/SettingJointSelect.h"

#include "game/editor/JointSelectorUI.h"
#include "game/records/PartSetting.h"

namespace bw {

void SettingJointSelect::Setup(Part* p, std::shared_ptr<PartData> d,
                               std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    Ref<SettingJointSelect> self = this;
    MakeButton("Choose Joints", "Choose Joints", [self] {
        if (self) self->ShowList();
    });
}

void SettingJointSelect::ShowList() {
    if (auto* ui = JointSelectorUI::instance; ui && setting) {
        // Handed over before ShowJoints, so the selector already has it when the list opens.
        ui->edited = edited;
        ui->ShowJoints(setting);
    }
}

}  // namespace bw
