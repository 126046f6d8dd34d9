#pragma once
#include <array>

#include "game/core/Part.h"

namespace bw {

/// Floats: in water it rides on its buoyancy with water drag, in air the atmosphere rule holds.
/// `Sink` takes its lift away (it goes down like any part without lift), `UnSink` gives it back.
class Raft : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};
    /// The lift a floating raft has.
    static constexpr float kFloatBuoyancy = 10;

    float stabilizePowerMax = 50;
    float stabilizeForce = 2000;
    bool sank = false;

    void Sink();
    void UnSink();
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override { BuoyancyOverride(); }
};

}  // namespace bw
