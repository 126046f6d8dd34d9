#pragma once
#include <array>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class AreaEffector2D;
class MeshRenderer;
class Object;
class ParticleSystem;

/// Blows to one side: while a switch is on, the wind area on that side pushes whatever is in it
/// one way, away from the fan. The fan itself is not pushed.
class Fan : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kControlSwitchRight,
                                                 PropulsionSettings::kControlSwitchLeft};
    /// The mounted switches: right (`partSwitches[0]`), left (`[1]`).
    Ref<Switch> switchRight, switchLeft;
    /// The blades, turning about their local x axis.
    std::vector<Ref<Object>> bladesTx;
    /// The wind pictures, their one-way force areas (each on its wind object, shown while that
    /// side blows) and the drifting specks.
    Ref<MeshRenderer> windMeshRendererLeft, windMeshRendererRight;
    Ref<AreaEffector2D> windEffectorLeft, windEffectorRight;
    Ref<ParticleSystem> particlesRight, particlesLeft;
    /// The side blown at the last step: 1 right, -1 left, 0 none.
    int direction = 0;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
