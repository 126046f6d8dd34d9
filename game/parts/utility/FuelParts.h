#pragma once
#include <array>

#include "engine/math/Vector3.h"
#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/utility/UtilitySettings.h"

namespace bw {

class Object;

/// A fuel tank. It moves no fuel; "Set Scale" sizes it while its inlet and outlet markers keep
/// their size.
class FuelContainer : public Part {
public:
    static constexpr std::array kSettingsRead = {PartSettingNames::kSetScale};
    Ref<Object> inputTx, outputTx;

    void RestoreFromData(std::shared_ptr<PartData> d) override;

protected:
    void OnPartStart() override { ApplyScale(); }

private:
    void ApplyScale();
};

/// A hose between two nozzles (the part's two bodies); its line is drawn from one end to the
/// other every frame. It moves no fuel.
class FuelConnector : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};
    Ref<Object> connectA, connectB;
    /// The hose picture: a strip along its own +x, one unit long at scale 1.
    Ref<Object> lineMesh;
    /// Extra turn of the hose picture, degrees.
    Vector3 rotate;

    std::vector<std::pair<std::string, double>> LiveState() const override;
    void LateUpdate() override;
};

/// A pump with an intake and an exit; its switch is read but it has no effect of its own.
class LiquidPump : public Part {
public:
    static constexpr std::array kSettingsRead = {UtilitySettings::kControlSwitch};
    Ref<Object> liquidExit, liquidIntake;
    Ref<Switch> pumpSwitch;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
};

/// A drop of liquid: gone at once below the water line, shrinking away after 3 seconds above it.
class LiquidBall : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};
    /// Seconds before a drop starts to shrink.
    static constexpr float kLifetime = 3;

    Ref<Rigidbody2D> body;
    float life = 0;
    float maxSize = 0.1f;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
