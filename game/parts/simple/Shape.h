#pragma once
#include <array>
#include <memory>
#include <optional>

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
    /// Scales the shape by "Set Scale" (missing counts as 1), its texture with it; 1 is the
    /// template's size.
    void SetSize();

private:
    std::optional<Vector3> templateScale_;
    bool restored_ = false;
};

}  // namespace bw
