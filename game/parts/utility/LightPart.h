#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/utility/UtilitySettings.h"

namespace bw {

class Light;
class Object;

/// A lamp: while its switch is on its light eases up to full brightness and its glow grows, and
/// both fade away when it is off (whatever the play state). The light takes "Light Color".
class LightPart : public Part {
public:
    static constexpr std::array kSettingsRead = {
        UtilitySettings::kControlSwitch, UtilitySettings::kLightColor, PartSettingNames::kSetScale};
    /// Full brightness of the light.
    static constexpr float kOnIntensity = 3;

    Ref<Light> ourLight;
    /// The glow around the bulb.
    Ref<Object> haloMesh;
    Ref<Switch> lightSwitch;
    bool on = false;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;
    /// Sizes the lamp by "Set Scale" (its texture with it).
    void SetSize();

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ApplyColor();
};

}  // namespace bw
