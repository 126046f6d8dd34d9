#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// Casts a beam along its downward direction over "Sensor Distance": on while the beam meets
/// anything solid that is not the sensor itself. The beam is drawn to the nearest hit.
class DistanceSensorSwitch : public Part {
public:
    /// Where the beam starts, the beam (stretched along its length) and its end marker.
    Ref<Object> castFromTx, beamTx, beamPointTx;
    /// The lamp lit while the output is on.
    Ref<Object> signalOnMesh;
    /// The distance to the nearest hit at the last step (the beam's length when none).
    float nearest = 0;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
