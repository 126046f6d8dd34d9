#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// A switch whose output follows its input late: it turns on once the input has been on for
/// "Delay Time" seconds in all, and off once the input has been off for as long as it had built
/// up. The delay advances only while the world plays; a bar shows how far it has come.
class SwitchDelay : public Part {
public:
    Ref<Switch> ourSwitch;
    /// The bar that grows upward with the elapsed delay (scaled (1, fraction, 1)).
    Ref<Object> delayMesh;
    /// The lamp lit while the output is on.
    Ref<Object> outputOnMesh;
    /// The delay built up so far, seconds (0 .. "Delay Time").
    float switchTime = 0;
    /// The input as last seen.
    bool switchOn = false;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
