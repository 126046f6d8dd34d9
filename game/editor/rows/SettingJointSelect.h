#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// The joints a part drives: a button that opens the joint selector over the setting's
/// `indexListPrimary`.
class SettingJointSelect : public PartSettingRow {
public:
    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    void ShowList();
};

}  // namespace bw
