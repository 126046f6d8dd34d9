#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class DynamicJoint;

/// A marker that names joints in "Select Motors" and draws a wire from its antenna to each of
/// them. It drives nothing: other machinery may read the joints it names.
class SignalMotorPart : public Part {
public:
    static constexpr std::array kSettingsRead = {MotorSettings::kSelectMotors};

    /// The named joints found in the world (run time only).
    std::vector<Ref<DynamicJoint>> jointsList;
    Ref<Antenna> ourAntenna;
    std::vector<Ref<Object>> signalWires;

    /// Adds the joint's identifier to "Select Motors" unless it is there, then finds the joints.
    void AddJointMotor(DynamicJoint& joint);
    /// Finds the named joints among the world's joint objects. Identifiers of joints not found
    /// stay in the setting: a joint restored after this part would otherwise lose its place.
    void RefreshSettingControls();
    const std::vector<Ref<DynamicJoint>>& GetJointsList() const { return jointsList; }
    void SettingsClear() { jointsList.clear(); }
    /// Signals reach it, and change nothing.
    void SetOn(bool /*on*/) {}
    /// One wire per found joint, each to its screw.
    void WiresUpdate();

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
