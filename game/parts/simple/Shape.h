#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"

namespace bw {

/// A part scaled uniformly by its "Set Scale" setting.
class Shape : public Part {
public:
    /// Every setting it reads, besides those every part reads.
    static constexpr std::array kSettingsRead = {PartSettingNames::kSetScale};

    std::shared_ptr<PartSetting> scaleSetting;
    Ref<MeshRenderer> meshRenderer;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    void OnPartStart() override;
};

}  // namespace bw
