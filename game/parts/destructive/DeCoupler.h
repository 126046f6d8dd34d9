#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

/// Lets go of every joint and rope it has, once, when its switch comes on (paused or playing).
class DeCoupler : public Part {
public:
    static constexpr std::array kSettingsRead = {DestructiveSettings::kControlSwitch};
    Ref<Switch> ourSwitch;
    /// Set once it let go; never reset while the part lives.
    bool _blew = false;

    void Blow();
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
